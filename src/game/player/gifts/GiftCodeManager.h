#pragma once

#include "game/kit/Kit.h"
#include "game/player/gifts/GiftCode.h"

namespace tov
{
// The gift-code popup. Too many unknown codes lock it for a while, on this device. A redeemed code's reward is owed to
// the player, in the player's record, until the chest is opened: a restart before then offers the chest again.
class GiftCodeManager : public Component
{
public:
    // Where the owed rewards wait, by code, below the player's record.
    static constexpr std::string_view OwedPath = "giftsOwed";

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
    // A reward that is owed: the code's id, and what it pays.
    struct Owed
    {
        std::string code;
        Value::Map rewards;
    };

    void OnCreate() override { Start(OfferWhatIsOwed()); }
    Routine OfferWhatIsOwed();
    // Takes one use, records the player and owes the reward, all in one write.
    static Task<GiftCode::Verdict> Consume(GiftCode code);
    GiftCode* Find(const std::string& typed);
    void ShowError(GiftCode::Verdict verdict);
    void OpenReward();
    static bool CheckPiracyCooldown();
    void IncrementAntipiracyCounter();

    // As fresh as the popup's last opening.
    std::vector<GiftCode> _currentGiftCodes;
    std::optional<Owed> _owed;
    // A press before the codes have arrived is no guess.
    bool _hasCodes = false;
    bool _isRedeeming = false;
};

void AddGiftCodes(Object& scene, kit::Box buttons);
} // namespace tov
