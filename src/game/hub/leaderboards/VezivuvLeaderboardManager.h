#pragma once

#include "backend/client/Reference.h"
#include "game/services/Singleton.h"

namespace tov
{
// One row of a leaderboard.
struct VezivuvLeaderboardPlayerRankSlot
{
    std::string Id;
    bool IsPlayer = false;
    std::string Name;
    // From 1.
    int Rank = 0;
    int Score = 0;
    int AvatarIndex = 0;
};

// Posts Challenge scores and reads each minigame's leaderboard into a list of rows.
class VezivuvLeaderboardManager : public Singleton<VezivuvLeaderboardManager>
{
public:
    using VezivuvLeaderboardPlayerRankSlot = tov::VezivuvLeaderboardPlayerRankSlot;

    // The backend keeps the better score. Yields the rank, counted from 0, or -1 on failure.
    Task<int> SetScoreAndGetPlayerRank(float score, std::string gameID);
    int Rank() const { return _rank; }
    // What that call last answered for one game, since ForgetRanks.
    std::optional<int> RankIn(const std::string& gameId) const;
    void ForgetRanks() { _ranksByGame.clear(); }

    Task<> GetTopGlobalPlayers(std::string gameId);
    // The player's neighbours, numbered from Rank. The worse ones come first, and include the player.
    Task<> GetWorsePlayerCompareToLocalPlayer(std::string gameId);
    Task<> GetBetterPlayerCompareToLocalPlayer(std::string gameId);
    // Reads that are under way add no more rows.
    void ClearPlayerList();

    // From the best row down; -1 when the player has none.
    int GetPlayerPositionInLocalLeaderboard() const;
    int GetPlayersCountInLocalLeaderboard() const { return static_cast<int>(_playerRankSlotList.size()); }

    Event<const VezivuvLeaderboardPlayerRankSlot&> OnPlayerRankSlotInvoke;
    Event<int> OnPlayerRankUpdated;

    int _globalPlayersCount = 50;
    // On each side of the player.
    int _localPlayersCount = 25;

private:
    bool CreatePlayerSnapshot(const backend::Snapshot& entry, int rank);

    int _rank = 0;
    std::map<std::string, int> _ranksByGame;
    std::vector<VezivuvLeaderboardPlayerRankSlot> _playerRankSlotList;
    int _clearCount = 0;
};
} // namespace tov
