/*
 * Runs the missions popup: its two panels, the countdown to the next day and the chest for
 * finishing the dailies. SwitchPanel is the centre: it stops the running routines, rebuilds the
 * rows over several frames, then asks for the server's time and starts the countdown. _switchCount
 * marks each switch or closing, so an answer that arrives late is dropped. The chest goes its own
 * way through DisplayEndOfDaily, which compares today with the last claimed day, and
 * HandleClicOnClaim, which hands over the reward.
 */
#include "game/impacts/missions/Missions_Display.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/data/ClockManager.h"
#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/missions/Missions_Item2D.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/kit/Looks.h"
#include "game/player/PlayerManager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// Must equal the enum name of MissionType::daily, since the tabs pass enum names to SwitchPanel.
constexpr const char* DailyPanel = "daily";
// Holds the day number of the last claimed chest, not the reward.
constexpr const char* ChestDayPath = "missions/reward";
constexpr float RowSeconds = 0.25f;

} // namespace

Missions_Display::Trackers Missions_Display::RowsOf(Trackers trackers, bool dailies)
{
    std::erase_if(trackers, [dailies](const auto& tracker) {
        return !tracker->IsRunning || tracker->MissionRef->IsDaily() != dailies;
    });
    // Completed missions come first, as false sorts before true, then the highest progress, the
    // later type and the description. Progress is the raw count and not the share done: 5/5, 3/10,
    // 1/2 is the resulting order. The widening to 64 bits lets any int be negated.
    std::ranges::stable_sort(trackers, {}, [](const auto& tracker) {
        return std::tuple(tracker->CurrentObjectif < tracker->Objectif, -std::int64_t{tracker->CurrentObjectif},
                          -static_cast<int>(tracker->MissionRef->Type), tracker->MissionRef->Description);
    });
    return trackers;
}

std::string Missions_Display::FormatCountdown(std::int64_t milliseconds)
{
    // A time already past counts as zero. The hours wrap at 24: 3,725,000 ms gives 01h02m05s, and
    // a full day gives 00h00m00s.
    const std::int64_t seconds = std::max<std::int64_t>(0, milliseconds / 1000);
    return fmt::format("{:02}h{:02}m{:02}s", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

Task<> Missions_Display::Initialize()
{
    Missions_Manager::Instance()->display = this;
    SwitchPanel(_defaultPanelType, false);
    // Not forced, so a click on the tab already shown does not rebuild its rows.
    for (const NavButton& tab : _navButtons)
        tab.Btn->Clicked.Add(*this, [this, panel = EnumName(tab.BtnType)] { SwitchPanel(panel, false); });
    _closeBtn->Clicked.Add(*this, &Missions_Display::HandleOnCloseBtnClick);
    _endOfDailyClaimBtn->Clicked.Add(*this, &Missions_Display::HandleClicOnClaim);
    co_return;
}

void Missions_Display::OpenPopupMissions()
{
    if (Impacts_Manager::Instance()->IsLevelingUp())
        return;
    ShowMaison();
    LogAnalytics("UIMissionPopUpOpened");
    // Forced, because Initialize may have left this panel current, and its rows have to be rebuilt
    // from the present trackers.
    SwitchPanel(DailyPanel, true);
    App_Broadcast::Broadcast(BroadcastType::onMissionsOpened);
}

void Missions_Display::ShowMaison()
{
    _missionsPanel->SetActive(true);
    PlaySound("OpenMenu");
}

void Missions_Display::HandleOnCloseBtnClick()
{
    log::Info("CLOSE");
    StopRoutines();
    // StopRoutines cannot stop a SwitchPanel that still waits for the server's time. The new count
    // makes that call stale, so it starts no countdown on a closed popup.
    ++_switchCount;
    // With no current panel, RefreshEndOfDaily does nothing and an empty name given to SwitchPanel
    // means the default.
    _currentPanelType.clear();
    HideMaison();
    SetCountdown("-");
    App_Broadcast::Broadcast(BroadcastType::onMissionsClosed);
}

Task<> Missions_Display::SwitchPanel(std::string panelName, bool forced)
{
    if (panelName.empty())
        panelName = _currentPanelType.empty() ? _defaultPanelType : _currentPanelType;
    if (panelName == _currentPanelType && !forced)
        co_return;
    StopRoutines();
    const int thisSwitch = ++_switchCount;
    _currentPanelType = panelName;

    const bool isDaily = panelName == DailyPanel;
    _runningDailyTimerPanel->SetActive(isDaily);
    // Follows the line that shows the running countdown, because the end-of-day view hides it
    // again.
    DisplayEndOfDaily(isDaily && Missions_Tracker::TestEndOfDaily());
    LogAnalytics("UIObjectivesPopUpOpened", {{AnalyticsParameters::Type, isDaily ? "daily" : "achievment"}});
    for (const NavButton& tab : _navButtons)
        kit::TabLook::Of(*tab.Btn).SetChosen(EnumName(tab.BtnType) == panelName);

    _missionsSpawner->DestroyChildren();
    Start(Popuplate(RowsOf(Missions_Manager::Instance()->Creator()->Trackers(), isDaily)));

    const Outcome<std::int64_t> now = co_await ServerTimeUtilities::GetUnixTime().Settled();
    // A failed read costs only the countdown: the rows are already on their way.
    if (!now)
        log::Warning("The missions have no countdown: {}", now.Error());
    else if (!IsDestroyed() && thisSwitch == _switchCount)
        Start(RunTimer(*now));
}

Routine Missions_Display::Popuplate(Trackers trackers)
{
    for (const Ref<Missions_MissionTracker>& tracker : trackers)
    {
        // The rows are spread over frames, so by its turn a tracker may be gone or may already
        // have a row.
        if (tracker && !tracker->Item2D)
            InstantiateTraker(*tracker);
        co_await NextFrame();
    }
}

void Missions_Display::InstantiateTraker(Missions_MissionTracker& tracker)
{
    auto& row = Instantiate<Missions_Item2D>(_missionTemplate, *_missionsSpawner, tracker.MissionId);
    tracker.Item2D = row;
    row.Initialize(tracker, false);
    tween::Scale(row.GetObject(), 1, RowSeconds).From(0).SetEase(Ease::OutSine);
    tracker.MissionRef->LogEvent("MissionAssigned");
}

void Missions_Display::RemoveTrackerItem(Object& trackerItem)
{
    tween::Scale(trackerItem, 0, RowSeconds).SetEase(Ease::OutSine);
    // Destroyed after the same time as the shrinking takes, so the row is gone just as it reaches
    // zero.
    trackerItem.Destroy(RowSeconds);
}

Routine Missions_Display::RunTimer(std::int64_t serverTime)
{
    // Dailies end on the day after their draw; a newcomer, who has none, waits for the next day's chest.
    const bool hasDailies = PlayerLevel() >= Missions_Creator::FirstDailyLevel;
    const std::int64_t nextDay =
        (hasDailies ? Missions_Manager::Instance()->Creator()->LastTimeStamp() : Missions_Creator::Today()) + 1;
    // A draw on day 20000 ends at the start of day 20001. One hour before that, 3,600,000 ms
    // remain and the text is 01h00m00s.
    std::int64_t remaining = nextDay * Missions_Creator::DayMilliseconds - serverTime;
    SetCountdown(FormatCountdown(remaining));
    // Without this return, a countdown already over would go on to the switch at the end and could
    // move the player off the achievements.
    if (remaining <= 0)
        co_return;
    for (; remaining >= 0; remaining -= 1000)
    {
        SetCountdown(FormatCountdown(remaining));
        co_await RealSeconds(1);
    }
    SwitchPanel(DailyPanel, false);
}

void Missions_Display::SetCountdown(const std::string& text)
{
    // Both labels are kept alike, since either the running view or the end-of-day view may be the
    // one on show.
    _runningDailyTimerText->SetText(text);
    _endOfDailyTimerText->SetText(text);
}

void Missions_Display::RefreshEndOfDaily()
{
    if (_currentPanelType == DailyPanel)
        DisplayEndOfDaily(Missions_Tracker::TestEndOfDaily());
}

Task<> Missions_Display::DisplayEndOfDaily(bool isVisible)
{
    _endOfDailyPanel->SetActive(isVisible);
    _totalDays = Missions_Creator::Today();
    if (!isVisible)
        co_return;
    _runningDailyTimerPanel->SetActive(false);
    co_await Delay(2000);
    if (IsDestroyed())
        co_return;

    const Outcome<Snapshot> stored =
        co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, ChestDayPath).Settled();
    if (!stored)
        co_return;
    // _claimedDay covers a claim the server may not report yet. On day 20001, a stored 20000 alone
    // makes the chest due, but a _claimedDay of 20001 does not.
    const bool isDue = _totalDays > std::max(_claimedDay, stored->GetValue().AsInt64());
    _endOfDailyChestPanel->SetActive(isDue);
    _endOfDailyClaimBtn->SetInteractable(isDue);
}

void Missions_Display::HandleClicOnClaim()
{
    // Noted before the reward pages open, so a refresh while they are up does not offer the same
    // chest again.
    _claimedDay = _totalDays;
    // Captures the chest and not this object, and tests it, since the popup may be gone when the
    // pages close.
    const auto rewardCallback = [chest = _endOfDailyChestPanel] {
        if (chest)
            chest->SetActive(false);
    };
    // The chest's orb and the mark that the day's chest is claimed go in one write as its page closes, so that a game
    // stopped at any moment has both or neither, and a refused write has shown no orb as given.
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Context = "p_rewards_daily",
         .Callback = rewardCallback,
         .Rewards = {{"orbRare", 1}},
         .Mark = {{Missions_Rewards::InPlayerRecord(ChestDayPath), static_cast<double>(_totalDays)}}});
    LogAnalytics("RewardsGained",
                 {{AnalyticsParameters::From, "Mission"}, {AnalyticsParameters::Mode, "AllDailyDone"}});
    _endOfDailyClaimBtn->SetInteractable(false);
    LogAnalytics("MissionAllDailyClaimed");
}
} // namespace tov
