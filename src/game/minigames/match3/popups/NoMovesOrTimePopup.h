#pragma once

#include "game/minigames/match3/popups/Popup.h"

namespace tov::match3
{
// Sells more moves or seconds for tickets, or lets the player give up.
class NoMovesOrTimePopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/NoMovesOrTimePopup";
    static void Build(Object& object);

private:
    void OnOpen() override;
    int Price() const;
    Task<> OnPlayButtonPressed();
    void OnExitButtonPressed();

    Ref<Label> _title1Text;
    Ref<Label> _title2Text;
    Ref<Image> _picture;
    Ref<Label> _numExtraText;
    Ref<Label> _priceText;
    bool _isPaying = false;
};
} // namespace tov::match3
