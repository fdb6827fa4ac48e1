#pragma once

#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
class GameLogo;
class ScrollView;

// The Challenge leaderboards of all the minigames: the best players, or those around the player.
class VezivuvLeaderboardPopup : public UICustomPopup
{
public:
    enum class ELeaderboardType
    {
        Global,
        ArroundPlayer
    };

    void StartOnGlobalLeaderboard(std::string gameId);
    Task<> GatherData(std::string gameId, ELeaderboardType type);
    void SelectLeaderboardType(ELeaderboardType type);
    void MoveGameIndex(int nextValue);

    // Its content holds the rows from the worst to the best, and draws them in reverse.
    Ref<ScrollView> _contentScrollRect;
    Ref<GameLogo> _selectedGameLogo;
    Ref<Button> _globalLeaderboardButton;
    Ref<Button> _playerLeaderboardButton;
    Ref<Object> _spinner;
    Ref<Object> _emptyNote;

private:
    void OnStart() override;
    void SetType(ELeaderboardType type);
    Task<> LoadAroundPlayer(std::string gameId, int load);
    void AddRow(const VezivuvLeaderboardPlayerRankSlot& row);

    int _currentGameNavigationIndex = 0;
    ELeaderboardType _leaderboardType = ELeaderboardType::Global;
    // Numbers the loads, so that one can tell that it has been superseded.
    int _latestLoad = 0;
};

VezivuvLeaderboardPopup& AddLeaderboardPopup(Object& parent);
} // namespace tov
