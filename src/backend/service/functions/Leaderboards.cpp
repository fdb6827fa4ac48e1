/*
 * Posts scores to the boards below the community node and replies with the caller's rank. Each
 * ranking function picks a board from a checked argument and leaves the rest to PostScore, whose
 * count of players ahead becomes the rank.
 */
#include "backend/service/functions/Leaderboards.h"

#include "backend/service/Names.h"

namespace tov::backend
{

namespace
{

constexpr std::string_view AllImpacts = "global";

Path GameBoard(const Environment& environment, std::string_view game)
{
    return environment.Community() / "Leaderboard" / game;
}

Path DonationBoard(const Environment& environment, std::string_view impact)
{
    return environment.Community() / "Leaderboard" / "Donations" / impact;
}

// Yields how many players are ahead.
int64_t PostScore(const Call& call, const Path& board)
{
    const Path row = board / call.OwnId();
    // Raised below to the stored score if that is higher, so a post of 50 over a stored 80 is
    // ranked as 80.
    int64_t score = call.Number("score", INT32_MIN, INT32_MAX);
    const Value stored = call.world.Read(row);
    if (stored["score"].IsNumber())
        score = std::max(score, stored["score"].AsInt64());

    const std::string& name = call.Text("name");
    // The first key of the board's path is the environment's, which is enough to rebuild it here.
    CheckName(Environment(call.world, board.Prefix(1)), name);
    const Value updated =
        Value::Map{{"score", score}, {"name", name}, {"avatarIndex", call.Number("avatarIndex", 0, INT32_MAX)}};
    // A new name or avatar is stored even when the score has not risen.
    if (updated != stored)
        call.world.Write(row, updated);
    // Only higher scores count, so the caller's own row does not. Among 90, 80, 80 and 70, both
    // players with 80 have one ahead.
    return call.world.CountAbove(board, score);
}

} // namespace

std::string RankDonation(const Call& call)
{
    const Environment environment = call.GetEnvironment();
    // The overall board is accepted without being looked up in the Impacts setting.
    const bool overall = call.Text("impact") == AllImpacts;
    const std::string_view impact = overall ? AllImpacts : call.OneOf("impact", environment, "Impacts");
    return std::to_string(PostScore(call, DonationBoard(environment, impact)) + 1);
}

std::string RankMiniGame(const Call& call)
{
    const Environment environment = call.GetEnvironment();
    return std::to_string(PostScore(call, GameBoard(environment, call.OneOf("gameID", environment, "Games"))));
}

std::vector<Path> AllLeaderboards(const Environment& environment)
{
    std::vector<Path> boards = {DonationBoard(environment, AllImpacts)};
    for (const std::string& impact : environment.List("Impacts"))
        boards.push_back(DonationBoard(environment, impact));
    for (const std::string& game : environment.List("Games"))
        boards.push_back(GameBoard(environment, game));
    return boards;
}

} // namespace tov::backend
