/*
 * Runs one dealer of seeds or tickets, from its stored record to its bubble. Open reads the usage
 * count and joins the DealersManager, whose timer keeps calling TestActivation. That compares the
 * time since the last use with RefreshRate, and Activation shows the gather icon or the countdown.
 * A tap goes through ClicOnTake to Utilize, which records the use, hands out the gain and starts
 * the next wait. Meanwhile _isComputingUtilize holds off further taps and any Activation.
 */
#include "game/island/dealers/Dealer.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/app/ads/AdsManager.h"
#include "game/app/data/ClockManager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/island/world/Button3D.h"
#include "game/player/Wallet.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
constexpr int AdBonus = 2;
constexpr int UsesBeforeSkipping = 2;
constexpr const char* LastTest = "LastTest";

Task<> CountTicketsEarned(int gain)
{
    constexpr const char* path = "Analytics/StarsEarnedCount";
    // Settled turns a failed read into a value, so that an unknown total is logged instead of
    // being overwritten with the gain alone.
    const Outcome<Snapshot> earned = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, path).Settled();
    if (earned)
        CloudDatabase::SetValueAsync(DatabaseNode::Player, path, earned->GetValue().AsInt64() + gain);
    else
        log::Error("The count of tickets earned could not be read: {}", earned.Error());
}
} // namespace

// For example, 5400 seconds are 90 minutes and give "01h30", 90 seconds give the text for minutes
// with 2, and 45 seconds give the text for seconds with 45.
std::string Dealer::GetTimerText(double seconds)
{
    const double minutes = seconds / 60;
    if (minutes > 59)
        return fmt::format("{:02}h{:02}", static_cast<int>(minutes) / 60 % 24, static_cast<int>(minutes) % 60);
    // The units are the player's language's: one text for a minute, one for more, and one for seconds.
    if (seconds > 59)
        return Translate(minutes <= 1 ? "p_timer_minute" : "p_timer_minutes", std::lround(minutes));
    return Translate("p_timer_seconds", std::lround(seconds));
}

float Dealer::RefreshRate() const
{
    if (_refreshRate.empty())
        return 0;
    // With waits of 0, 1, 5, 15 and 60 minutes, two uses give 5 minutes, and nine uses are clamped
    // to the last entry, 60.
    return _refreshRate[std::clamp<std::int64_t>(_usageCount, 0, std::ssize(_refreshRate) - 1)];
}

Task<> Dealer::Open()
{
    if (_refreshRate.empty())
        log::Warning("The dealer of {} has no refresh times", TypeName());
    _isSkippableByAds = _dealerType == DealerTypeEnum::seeds;
    // The count has to be known before AddDealer, which tests the dealer at once and so needs the
    // right RefreshRate.
    _usageCount = co_await GetUsageCount();
    if (!IsLive())
        co_return;
    if (const auto manager = DealersManager::Instance())
        manager->AddDealer(*this);
    // Removed first, so that opening again does not leave two listeners on the button.
    _clickOnAdsButton->OnClick.Remove(*this);
    ListenWhileEnabled(_clickOnAdsButton->OnClick, &Dealer::ClickOnAds);
    co_await SetSkippableAds();
}

void Dealer::OnDisable()
{
    if (DealersManager::Exists())
        DealersManager::Instance()->RemoveDealer(*this);
}

Task<> Dealer::TestActivation()
{
    if (_isAvailable)
        co_return;
    const std::int64_t lastUse = co_await GetUsedDateTime();
    // The clock gives milliseconds. A use 90000 ms ago is 90 seconds or 1.5 minutes, enough for a
    // wait of 1 minute. A dealer never used has 0 as its last use, which makes the elapsed time
    // decades long, so it is ready.
    const double elapsed = static_cast<double>(ClockManager::GetUnixTimeWithServerOffset() - lastUse) / 1000;
    Activation(elapsed / 60 >= RefreshRate(), elapsed);
}

void Dealer::Activation(bool isTime, double delta)
{
    // A test that was still waiting for its read could otherwise change the icons while a gain is
    // being handed out.
    if (_isComputingUtilize)
        return;
    _delta = delta;
    _isAvailable = isTime;
    _gatherIcon->SetActive(isTime);
    _countDown->SetActive(!isTime);
    _fillAnimator->SetBool("IsAvailable", isTime);
    if (isTime)
    {
        _gatherIconLoading->SetActive(false);
        // Decides about the wait that follows the next use. With UsesBeforeSkipping at 2, the
        // third use must have been made, so the fourth wait is the first that can be skipped.
        StoreSkippable(_lastUsedDateTime != 0 && _isSkippableByAds && _usageCount > UsesBeforeSkipping);
    }
    else
        ShowCountDown(delta);
}

void Dealer::ShowCountDown(double delta)
{
    const double wait = RefreshRate() * 60.0;
    const double remaining = wait - delta;
    _clickOnAdsButton->GetObject().SetActive(CanBeSkipByAds);
    _countDownText->SetText(GetTimerText(remaining));
    const float progress = InverseLerp(0, static_cast<float>(wait), static_cast<float>(delta));
    // In a wait of 15 minutes, 225 of 900 seconds give a progress of 0.25 and an arc of 90
    // degrees.
    _timerProgressionSprite->_arc = SpriteRenderer::Arc{.sweep = 360 * progress};
    if (remaining < 30)
    {
        // Cancelling first keeps a single test pending, and its five seconds begin anew each time
        // the countdown is shown.
        CancelCalls(LastTest);
        After(5, &Dealer::TestActivation, LastTest);
    }
}

void Dealer::ClicOnTake()
{
    if (!_isComputingUtilize)
        Utilize(false);
}

Task<> Dealer::Utilize(bool isAds)
{
    const bool givesSeeds = _dealerType == DealerTypeEnum::seeds;
    const int gain = _gain + (isAds ? AdBonus : 0);
    const Ref<Object> source = GetObject();
    _isComputingUtilize = true;
    _gatherIconLoading->SetActive(true);
    // The use is counted first, so that the wait shown by Activation below goes by the new count.
    UpdateOnUse();

    // A failure comes back as an outcome here, so the loading icon and the flag are reset either
    // way.
    const Outcome<> given = co_await (givesSeeds ? GiveSeeds(gain) : GiveTickets(gain)).Settled();
    if (given)
        CurrencyHolderCanvas::Instance()->AddResourceChangeAsync({givesSeeds ? GainType::SEED : GainType::TICKET, gain},
                                                                 source);
    else
        log::Error("The dealer of {} could not hand out its gain: {}", TypeName(), given.Error());

    _gatherIconLoading->SetActive(false);
    // This has to precede Activation, which returns at once while the flag is set.
    _isComputingUtilize = false;
    if (!given)
        co_return co_await TestActivation();
    Activation(false, 0);
    if (isAds)
        LogAnalytics("AdsFor" + TypeName() + "Watched");
}

Task<> Dealer::GiveSeeds(int gain)
{
    DB::Mission("MISSIONS send tracking seeds");
    Missions_Tracker::AddTrackerToQueue("Use_Dealer_Seeds", 1);
    DB::Mission("MISSIONS  tracking seeds sent");
    // The broadcasts wait for this, so listeners hear of the seeds only after they are stored.
    co_await wallet::Store(GainType::SEED, gain);
    App_Broadcast::Broadcast(BroadcastType::onSeedGiven);
    App_Broadcast::Broadcast(BroadcastType::onDealerSeedsUsed);
    OnDealerSeedsInteraction.Raise();
}

Task<> Dealer::GiveTickets(int gain)
{
    DB::Mission("MISSIONS send tracking stars");
    Missions_Tracker::AddTrackerToQueue("Use_Dealer_Tickets", 1);
    // Goes out before the tickets are stored, so a listener cannot count on finding them in the
    // wallet.
    App_Broadcast::Broadcast(BroadcastType::onDealerTicketsUsed);
    DB::Mission("MISSIONS  tracking stars sent");
    co_await wallet::Store(GainType::TICKET, gain);
    PlaySound("CollectTicket");
    co_await CountTicketsEarned(gain);
}

void Dealer::UpdateOnUse()
{
    _lastUsedDateTime = ClockManager::GetUnixTimeWithServerOffset();
    ++_usageCount;
    // The time and the count travel in one update. The fields have already changed, so the next
    // test need not wait for the write.
    CloudDatabase::UpdateChildrenAsync(
        DatabaseNode::Player, "dealers",
        {{TypeName() + "/lastTimeStamp", _lastUsedDateTime}, {TypeName() + "/usageCount", _usageCount}});
}

void Dealer::ClickOnAds()
{
    ShowRewardedVideo(*this, &Dealer::AdsCallback);
}

Task<> Dealer::AdsCallback(bool watched)
{
    if (!watched)
        co_return;
    co_await ResetLastTimeStamp();
    // With the last use forgotten, this also stores that the next wait cannot be skipped.
    Activation(true, 0);
}

Task<std::int64_t> Dealer::GetUsedDateTime()
{
    // A known time is served from the field, which spares the tests every second a read of the
    // database.
    if (_lastUsedDateTime != 0)
        co_return _lastUsedDateTime;
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PathOf("lastTimeStamp"));
    // A use made during the read is the later one.
    _lastUsedDateTime = std::max(_lastUsedDateTime, stored.GetValue().AsInt64());
    co_return _lastUsedDateTime;
}

Task<std::int64_t> Dealer::GetUsageCount()
{
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PathOf("usageCount"));
    if (!stored.Exists())
        SetUsageCount(0);
    co_return stored.GetValue().AsInt64();
}

Task<> Dealer::SetLastTimeStamp()
{
    const std::int64_t now = ClockManager::GetUnixTimeWithServerOffset();
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, PathOf("lastTimeStamp"), now);
    _lastUsedDateTime = now;
    co_await TestActivation();
}

Task<> Dealer::SetUsageCount(std::int64_t usages)
{
    _usageCount = usages;
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, PathOf("usageCount"), usages);
}

Task<> Dealer::ResetLastTimeStamp()
{
    // The field is cleared only after the write, so a failed write leaves the last use in force.
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, PathOf("lastTimeStamp"), 0);
    _lastUsedDateTime = 0;
}

Task<> Dealer::SetSkippableAds()
{
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PathOf("timerSkippable"));
    // A dealer that has become ready meanwhile has stored a newer answer.
    if (!_isAvailable)
        CanBeSkipByAds = stored.GetValue().AsBool();
}

void Dealer::StoreSkippable(bool skippable)
{
    CanBeSkipByAds = skippable;
    CloudDatabase::SetValueAsync(DatabaseNode::Player, PathOf("timerSkippable"), skippable);
}
} // namespace tov
