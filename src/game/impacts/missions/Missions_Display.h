#pragma once

#include "game/impacts/missions/Missions_MissionTracker.h"
#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Label;

// The missions popup: a tab of dailies, with their countdown and the chest that crowns them, and a tab of the others.
class Missions_Display : public Singleton<Missions_Display>
{
public:
    using Trackers = std::vector<Ref<Missions_MissionTracker>>;

    // A tab. The name of its type is that of its panel.
    struct NavButton
    {
        Missions_Mission::MissionType BtnType;
        Ref<Button> Btn;
    };

    // The running missions of a panel, those nearest to their reward first.
    static Trackers RowsOf(Trackers trackers, bool dailies);
    // As "05h07m09s".
    static std::string FormatCountdown(std::int64_t milliseconds);

    Task<> Initialize();
    void OpenPopupMissions();
    void ShowMaison();
    void HideMaison() { _missionsPanel->SetActive(false); }
    void HandleOnCloseBtnClick();
    Task<> SwitchPanel(std::string panelName, bool forced);
    // Empty while the popup is closed.
    const std::string& CurrentPanelType() const { return _currentPanelType; }

    // Shows the end-of-daily view if the daily panel is shown and has no mission left.
    void RefreshEndOfDaily();
    void RemoveTrackerItem(Object& trackerItem);

    Ref<Object> _missionsSpawner;
    Template _missionTemplate;
    Ref<Object> _missionsPanel;
    Ref<Object> _endOfDailyPanel;
    Ref<Object> _endOfDailyChestPanel;
    Ref<Object> _runningDailyTimerPanel;
    Ref<Label> _endOfDailyTimerText;
    Ref<Label> _runningDailyTimerText;
    Ref<Button> _endOfDailyClaimBtn;
    std::string _defaultPanelType = "daily";
    std::vector<NavButton> _navButtons;
    Ref<Button> _closeBtn;

private:
    Routine Popuplate(Trackers trackers);
    void InstantiateTraker(Missions_MissionTracker& tracker);
    Routine RunTimer(std::int64_t serverTime);
    void SetCountdown(const std::string& text);

    Task<> DisplayEndOfDaily(bool isVisible);
    void HandleClicOnClaim();

    std::string _currentPanelType;
    // Tells a panel that is still waiting for the server's time that it has been left.
    int _switchCount = 0;
    // The day for which the chest is shown, and the last one for which it was pressed here.
    std::int64_t _totalDays = 0;
    std::int64_t _claimedDay = 0;
};
} // namespace tov
