#pragma once

#include "game/kit/Kit.h"
#include "game/player/gifts/GiftCode.h"

namespace tov
{
// The gift-code popup. Too many unknown codes lock it for a while, on this device.
class GiftCodeManager : public Component
{
public:
    Task<> OpenGiftCodePopup();
    void CloseGiftCodePopup() { _popup->SetActive(false); }
    Task<> OnRedeemButton();
    void CloseDialog();

    int _maxErrorCounter = 5;
    int _antiCheatDelay = 120;

    Ref<Object> _popup;
    Ref<Label> _errorLabel;
    Ref<TextField> _giftCodeInput;
    Ref<Object> _dialogPanel;

private:
    // Takes one use and records the player.
    static Task<GiftCode::Verdict> Consume(GiftCode code);
    GiftCode* Find(const std::string& typed);
    void ShowError(GiftCode::Verdict verdict);
    void OpenReward();
    static bool CheckPiracyCooldown();
    void IncrementAntipiracyCounter();

    // As fresh as the popup's last opening.
    std::vector<GiftCode> _currentGiftCodes;
    std::optional<GiftCode> _tempGiftCode;
    // A press before the codes have arrived is no guess.
    bool _hasCodes = false;
    bool _isRedeeming = false;
};

void AddGiftCodes(Object& scene, kit::Box buttons);
} // namespace tov
