/*
 * Lets a player type a gift code, checks it against a list read when the popup opens, and pays its
 * reward through a chest dialog. OnRedeemButton finds the code and hands it to Consume, which
 * writes the use and the debt to the database; _owed then carries the reward to the dialog, whose
 * button leads to the reward pages. OfferWhatIsOwed fills the same _owed from a debt found in the
 * player's record. _owed must be set before the dialog is shown, because OpenReward takes it out.
 */
#include "game/player/gifts/GiftCodeManager.h"

#include "core/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
using Verdict = GiftCode::Verdict;
// Preference keys for the count of unknown codes and the end of the lock. Renaming one forgets the
// value stored under it.
constexpr const char* SaveCount = "GiftCode_antipiracy_counter";
constexpr const char* SaveLockTime = "GiftCode_antipiracy_lock_time";
} // namespace

Task<> GiftCodeManager::OpenGiftCodePopup()
{
    _popup->SetActive(true);
    _errorLabel->SetText("");
    _giftCodeInput->SetText("").Focus();

    // Cleared before the wait, so the list of an earlier opening is not used while the new one
    // loads.
    _hasCodes = false;
    const Snapshot codes = co_await CloudDatabase::GetValueAsync(DatabaseNode::Communaute, "GiftCodes");
    _hasCodes = true;
    _currentGiftCodes.clear();
    for (const auto& [id, record] : codes.GetValue().Children())
    {
        try
        {
            _currentGiftCodes.emplace_back(id, record);
        }
        catch (const ValueError& error)
        {
            log::Error("A gift code was skipped: {}", error.what());
        }
    }
}

GiftCode* GiftCodeManager::Find(const std::string& typed)
{
    // Both sides are compared in upper case, so "abc" finds "Abc". The pointer leads into
    // _currentGiftCodes and is void once the list is refilled.
    const auto code = std::ranges::find(_currentGiftCodes, text::ToUpper(typed),
                                        [](const GiftCode& other) { return text::ToUpper(other.Id); });
    return code != _currentGiftCodes.end() ? &*code : nullptr;
}

Task<> GiftCodeManager::OnRedeemButton()
{
    const std::string typed = _giftCodeInput->Text();
    if (_isRedeeming || !_hasCodes)
        co_return;
    if (CheckPiracyCooldown())
        co_return SetTranslatedText(*_errorLabel, "p_gift_err_lock");
    if (text::Trim(typed).empty())
        co_return;
    if (!Find(typed))
    {
        // Only a code missing from the list counts towards the lock; one that is expired or used
        // does not.
        IncrementAntipiracyCounter();
        co_return ShowError(Verdict::Invalid);
    }

    // A copy, as the popup can be reopened during the wait and refill the list. For the same
    // reason the code is looked up again afterwards.
    const GiftCode code = *Find(typed);
    _isRedeeming = true;
    const Verdict verdict = co_await Consume(code);
    _isRedeeming = false;
    if (verdict != Verdict::Valid)
        co_return ShowError(verdict);

    if (GiftCode* listed = Find(typed))
        listed->RedeemedPlayers.push_back(PlayerManager::playerKeyId());
    _owed = Owed{code.Id, code.Reward.Dico()};
    _errorLabel->SetText("");
    CloseGiftCodePopup();
    _dialogPanel->SetActive(true);
}

Task<Verdict> GiftCodeManager::Consume(GiftCode code)
{
    const std::string uid = PlayerManager::playerKeyId();
    if (const Verdict verdict = code.Judge(uid, Clock::UnixMillis()); verdict != Verdict::Valid)
        co_return verdict;
    const std::string path = "Communauté/GiftCodes/" + code.Id;
    // Another player may take a use between the count read and the write, which then fails: read it again.
    constexpr int Tries = 3;
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            Value::Map write{{path + "/RedeemedPlayers/" + uid, ""},
                             {"Players/" + uid + "/" + std::string(OwedPath) + "/" + code.Id,
                              Value::Map{{"rewards", code.Reward.Dico()}, {"at", Clock::UnixMillis()}}}};
            if (code.Amount)
            {
                // Read anew on each try, since code.Amount dates from the popup's opening and here
                // only tells that uses are limited. With 3 left, 2 is written; with 0 left,
                // nothing is.
                const int left = (co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, path + "/Amount"))
                                     .GetValue()
                                     .AsInt();
                if (left < 1)
                    co_return Verdict::Expired;
                write[path + "/Amount"] = left - 1;
            }
            co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Environment),
                                                        std::move(write));
            co_return Verdict::Valid;
        }
        catch (const std::exception& error)
        {
            // Without a limit there is no count to race for, so the first failure is final. With
            // one, the first two failures lead on to another try and the third gives up.
            if (!code.Amount || attempt == Tries)
            {
                log::Error("The gift code could not be redeemed: {}", error.what());
                co_return Verdict::Invalid;
            }
        }
        // Reached only after a caught failure, and placed here because C++ allows no co_await
        // inside a catch block. A player who is already recorded gets Used instead of a second
        // write.
        const Snapshot redeemed =
            co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, path + "/RedeemedPlayers/" + uid);
        if (redeemed.Exists())
            co_return Verdict::Used;
    }
}

Routine GiftCodeManager::OfferWhatIsOwed()
{
    while (!AppManager::Instance() || !AppManager::Instance()->InitDone() || PlayerManager::playerKeyId().empty())
        co_await Seconds(0.5);
    const Snapshot owed = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, OwedPath);
    // Tested after the read, as a code may have been redeemed during it and its chest must not be
    // replaced.
    if (owed.GetValue().Children().empty() || _owed || _dialogPanel->IsActive())
        co_return;
    // Only the first debt is offered; with two owed, the other stays in the record.
    const auto& [code, record] = *owed.GetValue().Children().begin();
    _owed = Owed{code, record["rewards"].Children()};
    _dialogPanel->SetActive(true);
}

void GiftCodeManager::ShowError(Verdict verdict)
{
    SetTranslatedText(*_errorLabel, verdict == Verdict::Expired ? "p_gift_err_expi"
                                    : verdict == Verdict::Used  ? "p_gift_err_used"
                                                                : "p_gift_err_inva");
}

void GiftCodeManager::CloseDialog()
{
    _dialogPanel->SetActive(false);
    OpenReward();
}

void GiftCodeManager::OpenReward()
{
    // Taken out and cleared in one step. value() throws if nothing is owed.
    const Owed owed = std::exchange(_owed, {}).value();
    // Owed until the reward pages end, when it is granted.
    AppManager::Instance()->Rewards()->DisplayOwedRewardPages({}, std::string(OwedPath) + "/" + owed.code,
                                                              owed.rewards);
    LogAnalytics("RewardsGained", {{AnalyticsParameters::From, owed.code}});
}

bool GiftCodeManager::CheckPiracyCooldown()
{
    platform::Preferences& prefs = platform::Prefs();
    const std::string lockTime = prefs.GetText(SaveLockTime);
    if (text::Trim(lockTime).empty())
        return false;
    // The lock still holds at its exact end time. A past or unreadable time falls through, which
    // clears both the lock and the count.
    if (const auto until = Date::Parse(lockTime); until && Clock::UnixMillis() <= until->AsUtc())
        return true;
    prefs.SetText(SaveLockTime, "");
    prefs.SetInt(SaveCount, 0);
    return false;
}

void GiftCodeManager::IncrementAntipiracyCounter()
{
    platform::Preferences& prefs = platform::Prefs();
    prefs.SetInt(SaveCount, prefs.GetInt(SaveCount) + 1);
    // With the default settings the fifth unknown code starts a lock of 120 * 1000 = 120000 ms
    // from now. It is stored as text, which CheckPiracyCooldown parses back.
    if (prefs.GetInt(SaveCount) >= _maxErrorCounter)
        prefs.SetText(SaveLockTime, Date::Utc(Clock::UnixMillis() + _antiCheatDelay * 1000).ToDayFirstText());
}

void AddGiftCodes(Object& scene, kit::Box buttons)
{
    auto& gifts = scene.AddChild("GiftCodes").Add<GiftCodeManager>();
    buttons.IconButton("GiftButton", "ui/gift").OnClick(gifts, &GiftCodeManager::OpenGiftCodePopup);

    const auto popup = kit::Dialog(gifts.GetObject(), "Popup", "p_gift_title", {.tone = kit::Tone::Violet});
    kit::AddCloseButton(popup).OnClick(gifts, &GiftCodeManager::CloseGiftCodePopup);
    popup.Icon("Gift", "ui/gift", 220);
    popup.Label("Text", kit::Style::Body, "p_gift_text");
    gifts._giftCodeInput = popup.TextField("Code", "p_gift_placeholder")->SetMaxLength(40);
    // Submitting the field and pressing the button lead to the same method; _isRedeeming drops the
    // second if both come.
    gifts._giftCodeInput->Submitted.Add(gifts, &GiftCodeManager::OnRedeemButton);
    // What was said of the last code is not said of the next one being typed.
    gifts._giftCodeInput->Changed.Add(gifts, [&gifts] { gifts._errorLabel->SetText(""); });
    gifts._errorLabel = popup.Label("Error", kit::Style::Warning).Height(56);
    popup.Button("Redeem", "p_gift_redeem").OnClick(gifts, &GiftCodeManager::OnRedeemButton);
    gifts._popup = popup.canvas;

    const auto dialog = kit::Dialog(gifts.GetObject(), "Dialog", "p_thanks_title", {.tone = kit::Tone::Violet});
    dialog.Icon("Chest", "ui/chest", 240);
    dialog.Label("Message", kit::Style::Body, "p_gift_dialog");
    dialog.Button("Open", "p_gift_open").OnClick(gifts, &GiftCodeManager::CloseDialog);
    gifts._dialogPanel = dialog.canvas;
}
} // namespace tov
