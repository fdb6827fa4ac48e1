#pragma once

#include "engine/ui/Pointer.h"

namespace tov
{
// Shows a translated text on its label, with links that open their addresses. The text holds "{link_0}", "{link_1}"...,
// and the links' own texts hold their markup, with "{color}" for the colour.
class ClickableLink : public Component, public PointerHandler
{
public:
    struct Link
    {
        std::string id;
        std::string address;
        std::string textId;
    };

    void Initialize() { UpdateTranslationText(); }
    void UpdateTranslationText();

    Color _linkColor{0, 1, 1, 1};
    std::string _idTranslationUnclickableTxt;
    std::vector<Link> _links;

private:
    void OnEnable() override;
    void OnClick(const PointerEvent& event) override;
};
} // namespace tov
