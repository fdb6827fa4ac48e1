/*
 * Watches the player's donated seeds and opens a rating window when the total has grown enough. A
 * change in the seed count triggers a check, which re-reads the donations, compares them with a
 * threshold and starts a routine that waits for the impact panel to close. The progress is kept
 * under the player's feedbacks, so limits hold across sessions. Initialize has to run first, since
 * it loads that state and only then starts listening.
 */
#include "game/app/rating/Player_Rating.h"

#include "core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/app/BuildSettings.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tov
{
namespace
{
Task<> Store(const char* key, int value)
{
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, std::string("/feedbacks/") + key, value);
}
} // namespace

Task<> Player_Rating::Initialize()
{
    BecomeInstance();
    DB::Log("Feedback start init");
    // Both handlers are added before the first wait, so a sign-out or a panel closing during the
    // load is noticed.
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &Player_Rating::Unsubscribe);
    Impacts_Manager::Instance()->_onPanelClosed.Add(*this, [this] { _isImpactPanelClosed = true; });

    const Snapshot record = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "/feedbacks");
    DB::Log("request get done");
    // A stored 1, or no value, means not yet rated; 0 is written once a rating is sent.
    _firstTimeRating = record.GetValue()["rating"].AsInt(1) == 1;
    _nbIncentiveSent = record.GetValue()["incentiveCounter"].AsInt();
    // Without a record, counting starts from what is already donated: a player with 120 seeds is
    // first asked at 170, not at once.
    _previousRatingCounter = record.Exists() ? record.GetValue()["triggerCounter"].AsInt() : co_await GetDonations();
    DB::Log("request done feedback rating");

    HandleClicOnStar(0);
    SwitchPanel(ePanel::question);
    // The count only signals that something changed; its value is ignored.
    _seedListener = CloudDatabase::Child(DatabaseNode::Player, "seeds/count").OnValue(*this, [this](const Snapshot&) {
        HandleSeedsChanged();
    });
}

void Player_Rating::Unsubscribe()
{
    _seedListener.Remove();
    // Clearing the mark ends the loop in HandleSeedsChanged after the check that is running.
    _isCheckDue = false;
}

Task<int> Player_Rating::GetDonations()
{
    const Snapshot donations = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "/donations");
    // Each kind may be as large as a count goes: their sum is taken wide and held at the largest count.
    std::int64_t total = 0;
    for (const auto& [kind, seeds] : donations.GetValue().Children())
        total += seeds.AsInt();
    co_return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

Task<> Player_Rating::HandleSeedsChanged()
{
    // The mark is set before the test below, so a change during a check is not lost. Several such
    // changes lead to one further check, as the mark is a flag and not a count.
    _isCheckDue = true;
    if (std::exchange(_isChecking, true))
        co_return;
    while (std::exchange(_isCheckDue, false) && _firstTimeRating && _nbIncentiveSent < _maxIncentive)
        if (const Outcome<> check = co_await CheckThreshold().Settled(); !check)
            log::Warning("The rating check failed: {}", check.Error());
    _isChecking = false;
}

Task<> Player_Rating::CheckThreshold()
{
    // Only a closing of the panel from here on lets the window open.
    _isImpactPanelClosed = false;
    const int total = co_await GetDonations();
    // A counter of 0 gives 50 and one of 60 gives 110. The sum is 64-bit because the counter may
    // already be the largest int.
    const std::int64_t threshold = _previousRatingCounter == 0
                                       ? _initialCounterThreshold
                                       : std::int64_t{_previousRatingCounter} + _additionnalCounterThreshold;
    if (total >= threshold && !_isAsking)
    {
        // The next threshold builds on the real total, not on the one passed: reaching 130 sets
        // the next at 180. The attempt is counted before the window shows, so it counts even if
        // the player never answers.
        _previousRatingCounter = total;
        co_await Store("incentiveCounter", ++_nbIncentiveSent);
        Start(TryOpenRatingWindow());
    }
    co_await Store("rating", _firstTimeRating ? 1 : 0);
    co_await Store("triggerCounter", _previousRatingCounter);
}

Routine Player_Rating::TryOpenRatingWindow()
{
    if (!_firstTimeRating)
        co_return;
    HandleClicOnStar(0);
    _commentInput->SetText("");
    SwitchPanel(ePanel::question);
    _isAsking = true;
    // The destructor clears the flag however the routine ends, even if it is destroyed while
    // waiting.
    struct Asking
    {
        bool& flag;
        ~Asking() { flag = false; }
    } asking{_isAsking};
    co_await Until([this] { return _isImpactPanelClosed; });
    co_await Seconds(1);
    _ratingPanel->SetActive(true);
}

void Player_Rating::HandleClicOnStar(int score)
{
    _starScore = score;
    // A score of 3 lights stars 0, 1 and 2. A score of 0 clears all and disables Send.
    for (int star = 0; star < std::ssize(_starImgs); ++star)
        _starImgs[star]->GetObject().SetActive(star < score);
    _sendBtn->SetInteractable(score > 0);
}

Task<> Player_Rating::HandleClicOnSend()
{
    // The store is offered only where the game has a page on one.
    const bool toStore = _starScore == 5 && !_androidMarketUrl.empty();
    // The page changes before the writes, so the player does not wait for the network.
    SwitchPanel(toStore ? ePanel::thankYouRedirect : ePanel::thankYou);
    const Value::Map record{{"userId", PlayerManager::playerKeyId()},
                            {"score", _starScore},
                            {"message", _commentInput->Text()},
                            {"version", build::AppVersion},
                            {"utc_time", Date::Utc(Clock::UnixMillis()).ToDayFirstText()}};
    co_await CloudDatabase::SetValueAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Feedbacks).Push(), record);
    // The rating counts as given only after the record has been written.
    _firstTimeRating = false;
    co_await Store("rating", 0);
}

void Player_Rating::HandleClicOnRedirect()
{
    platform::Platform::Get().Addresses().Open(_androidMarketUrl);
    ClicOnClose();
}

void Player_Rating::ClicOnClose()
{
    SwitchPanel(ePanel::question);
    _ratingPanel->SetActive(false);
}

void Player_Rating::SwitchPanel(ePanel panel)
{
    _questionPanel->SetActive(panel == ePanel::question);
    _thankYouPanel->SetActive(panel == ePanel::thankYou);
    _thankYouRedirectPanel->SetActive(panel == ePanel::thankYouRedirect);
}
} // namespace tov
