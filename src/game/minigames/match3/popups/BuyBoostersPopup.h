/*
 * Declares the popup that sells one kind of booster at a time: the opener names it through
 * SetBooster, and the button given there supplies the type when buying.
 */
#pragma once

#include "game/minigames/match3/popups/Popup.h"

namespace tov::match3
{
class BuyBoosterButton;

// Sells a booster for tickets.
class BuyBoostersPopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/BuyBoostersPopup";
    static void Build(Object& object);

    void SetBooster(BuyBoosterButton& button);

private:
    Task<> OnBuyButtonPressed();

    Ref<Label> _boosterNameText;
    Ref<Label> _boosterDescriptionText;
    Ref<Image> _boosterImage;
    Ref<Label> _boosterAmountText;
    Ref<Label> _priceText;
    Ref<BuyBoosterButton> _buyButton;
};
} // namespace tov::match3
