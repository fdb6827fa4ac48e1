/*
 * Sends scores to a backend function and turns queries on the leaderboard nodes into numbered
 * rows. The queries order entries by score, so they arrive from worst to best and are numbered
 * downwards, and each one passes through CreatePlayerSnapshot, which stores the row before raising
 * the event. The reads around the player count from _rank, so SetScoreAndGetPlayerRank has to
 * answer for the same game first, and the worse half has to run before the better one. _clearCount
 * ties a read to the list it was started for.
 */
#include "game/hub/leaderboards/VezivuvLeaderboardManager.h"

#include "game/Game.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
backend::Reference Board(const std::string& gameId)
{
    return CloudDatabase::Child(DatabaseNode::Communaute, "Leaderboard/" + gameId);
}

// The id is taken by value because the coroutine's frame must keep it across the co_await; a
// reference could dangle by then.
Task<double> RecordedScore(std::string gameId)
{
    const Snapshot score = co_await Board(gameId).Child(PlayerManager::playerKeyId()).Child("score").Get();
    co_return score.GetValue().AsDouble();
}

int ScoreOf(const Snapshot& entry)
{
    // Converting a double outside the range of int is undefined, so the score is clamped first:
    // 3e9 becomes 2147483647. The cast then drops the fraction, so 12.9 gives 12.
    constexpr double Limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(entry.GetValue()["score"].AsDouble(), -Limit, Limit));
}
} // namespace

Task<int> VezivuvLeaderboardManager::SetScoreAndGetPlayerRank(float score, std::string gameID)
{
    const Ref<PlayerManager> player = PlayerManager::Instance();
    const backend::Arguments arguments{{"userId", PlayerManager::playerKeyId()},
                                       {"qvy", CloudDatabase::EnvironmentDBPath},
                                       {"score", fmt::to_string(score)},
                                       {"gameID", gameID},
                                       {"name", player->Name},
                                       {"avatarIndex", std::to_string(player->CharacterIndex)}};
    const backend::Response reply =
        co_await Backend().GetFunctions().Call("rank-MiniGames_SetScoreAndGetRank", arguments);
    if (!reply.Ok())
    {
        log::Error("MiniGames-SetScoreAndGetPlayerRank Error: {}", reply.body);
        co_return -1;
    }
    const std::optional<int> rank = text::ParseInt(reply.body);
    if (!rank)
        co_return -1;
    // Only a reply that parses gets this far, so after a failure both fields keep their previous
    // answers and no event is raised. They are written before the event so that its handlers
    // already read the new rank.
    _rank = *rank;
    _ranksByGame[gameID] = *rank;
    OnPlayerRankUpdated.Raise(*rank);
    co_return *rank;
}

std::optional<int> VezivuvLeaderboardManager::RankIn(const std::string& gameId) const
{
    const auto rank = _ranksByGame.find(gameId);
    return rank == _ranksByGame.end() ? std::nullopt : std::optional(rank->second);
}

void VezivuvLeaderboardManager::ClearPlayerList()
{
    _playerRankSlotList.clear();
    // A running read compares this with the value it copied before its first co_await, and stops
    // adding rows once they differ.
    ++_clearCount;
}

Task<> VezivuvLeaderboardManager::GetTopGlobalPlayers(std::string gameId)
{
    const int list = _clearCount;
    const Snapshot best = co_await Board(gameId).OrderBy("score").Last(_globalPlayersCount).Get();
    // The highest score comes last, so numbering starts at the number of entries: with 50 of them
    // the first gets 50 and the last gets 1.
    int rank = static_cast<int>(best.ChildCount());
    for (const Snapshot& entry : best.Children())
    {
        // Tested on each pass and not just after the query, because the co_await below can suspend
        // the loop while the list is cleared.
        if (list != _clearCount)
            break;
        CreatePlayerSnapshot(entry, rank--);
        // Posting the score that is already on record serves to fetch the rank, which updates
        // _rank and raises OnPlayerRankUpdated.
        if (entry.Key() == PlayerManager::playerKeyId())
            co_await SetScoreAndGetPlayerRank(static_cast<float>(ScoreOf(entry)), gameId);
    }
}

Task<> VezivuvLeaderboardManager::GetWorsePlayerCompareToLocalPlayer(std::string gameId)
{
    const int list = _clearCount;
    const double score = co_await RecordedScore(gameId);
    const Snapshot worse = co_await Board(gameId).OrderBy("score").EndAt(score).Last(_localPlayersCount).Get();
    if (list != _clearCount)
        co_return;
    // _rank counts from 0 and rows from 1. With _rank 4 and three entries, the rows get 7, 6 and
    // 5, and the player, as the last entry, gets 5.
    int rank = _rank + static_cast<int>(worse.ChildCount());
    for (const Snapshot& entry : worse.Children())
        CreatePlayerSnapshot(entry, rank--);
}

Task<> VezivuvLeaderboardManager::GetBetterPlayerCompareToLocalPlayer(std::string gameId)
{
    const int list = _clearCount;
    const double score = co_await RecordedScore(gameId);
    const Snapshot better = co_await Board(gameId).OrderBy("score").StartAt(score).First(_localPlayersCount).Get();
    if (list != _clearCount)
        co_return;
    // StartAt includes the player's own entry, which is refused as a duplicate and so uses up no
    // rank. With _rank 4 the next entries get 4, 3, 2 and 1, and further ones are left out.
    int rank = _rank;
    for (const Snapshot& entry : better.Children())
        if (rank >= 1 && CreatePlayerSnapshot(entry, rank))
            --rank;
}

bool VezivuvLeaderboardManager::CreatePlayerSnapshot(const Snapshot& entry, int rank)
{
    if (!entry.HasChild("score"))
    {
        log::Error("Data doesn't exist in this player's data");
        return false;
    }
    if (std::ranges::count(_playerRankSlotList, entry.Key(), &VezivuvLeaderboardPlayerRankSlot::Id) > 0)
        return false;

    const bool isPlayer = entry.Key() == PlayerManager::playerKeyId();
    const VezivuvLeaderboardPlayerRankSlot row{.Id = entry.Key(),
                                               .IsPlayer = isPlayer,
                                               .Name = isPlayer ? PlayerManager::Instance()->Name
                                                                : entry.GetValue()["name"].AsText(),
                                               .Rank = rank,
                                               .Score = ScoreOf(entry),
                                               .AvatarIndex = entry.GetValue()["avatarIndex"].AsInt()};
    _playerRankSlotList.push_back(row);
    // Raised after the row is stored, since the popup's handler divides by the number of rows and
    // looks up the player's position among them.
    OnPlayerRankSlotInvoke.Raise(row);
    return true;
}

int VezivuvLeaderboardManager::GetPlayerPositionInLocalLeaderboard() const
{
    const auto own = std::ranges::find_if(_playerRankSlotList, &VezivuvLeaderboardPlayerRankSlot::IsPlayer);
    if (own == _playerRankSlotList.end())
        return -1;
    // Counts by rank, not by index, because rows are stored as they arrive. With ranks 7, 6, 5, 4
    // and 3 and the player at 5, two rows are better, so the answer is 2.
    return static_cast<int>(
        std::ranges::count_if(_playerRankSlotList, [&](const auto& row) { return row.Rank < own->Rank; }));
}
} // namespace tov
