#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Button;

// A popup whose tabs each show one of its containers. It opens on the first.
class BuildMode_ImpactGlobal : public Component
{
public:
    void HandleClicOnNav(const Button& tab);
    // A button that is none of the tabs shows the first container.
    void Populate(const Button& tab);
    void HandleClickOnClose() { _popupGO->SetActive(false); }

    Ref<Object> _popupGO;
    std::vector<Ref<Button>> _navButtons;
    Ref<Button> _closeButton;
    // In the order of the tabs.
    std::vector<Ref<Object>> _containers;

private:
    void OnCreate() override;
    void OnEnable() override { HandleClicOnNav(*_navButtons.front()); }
};

// The builder's guide, hidden: what building, impact buildings and zones are about.
BuildMode_ImpactGlobal& AddBuildGuide(Object& parent);
} // namespace tov
