#pragma once

#include "game/minigames/match3/rules/Board.h"

#include <algorithm>

// A player who looks one swap ahead, at the tiles that are on the board, and uses no booster.
namespace tov::match3::greedy
{
// The pace at which it plays a level against the clock.
inline constexpr int SecondsPerMove = 3;

// A swap and all that it sets off before anything falls.
inline void Strike(Board& board, Swap swap)
{
    const std::optional<ComboType> combo = GetCombo(board.GetGrid()[swap.from], board.GetGrid()[swap.to]);
    board.MakeSwap(swap);
    if (!combo)
        board.HandleMatches(true);
    else
        for (Cell generated : board.ResolveCombo(*combo))
            board.ExplodeTile(generated);
}

inline int WorthOf(const Level& level, const Board& before, Swap swap)
{
    Board after = before;
    Strike(after, swap);
    int worth = 0;
    for (const Goal& goal : level.goals)
    {
        const int gain = goal.Missing(before.State()) - goal.Missing(after.State());
        worth += goal.Is<Goal::Score>() ? 0 : gain * (goal.Is<CandyColor>() ? 4 : 10);
    }
    for (const BoardEvent& event : after.TakeEvents())
    {
        if (event.kind == BoardEvent::Kind::Spawned)
            worth += 8;
        if (event.kind != BoardEvent::Kind::Exploded && event.kind != BoardEvent::Kind::Broken)
            continue;
        worth += event.tile.IsBlock() ? 8 : 1;
        for (Cell above = event.cell; above.y >= 0; above += Above)
            worth += after.GetGrid()[above].IsCollectable() ? 6 : 0;
    }
    return worth;
}

// Nothing on a dead board.
inline std::optional<Swap> ChooseSwap(const Level& level, const Board& board)
{
    const Grid& grid = board.GetGrid();
    std::vector<Swap> swaps = DetectPossibleSwaps(grid);
    for (Cell cell : grid.All())
        for (Cell other : {cell + ToRight, cell + Below})
            if (GetCombo(grid[cell], grid[other]) && IsMovable(grid, cell) && IsMovable(grid, other))
                swaps.push_back({cell, other});

    std::optional<Swap> best;
    int bestWorth = 0;
    for (Swap swap : swaps)
        if (const int worth = WorthOf(level, board, swap); worth >= bestWorth)
        {
            best = swap;
            bestWorth = worth;
        }
    return best;
}

inline void ComeToRest(Board& board)
{
    do
        board.ApplyGravity();
    while (board.HandleMatches(false) || board.Settle());
    board.TakeEvents();
}

// Nothing if it has not won within the level's limit.
inline std::optional<int> MovesToWin(const Level& level, const GameConfiguration& config, std::uint64_t seed)
{
    constexpr int MaxRegenerations = 20;
    const int limit = level.limitType == LimitType::Time ? level.limit / SecondsPerMove : level.limit;
    Board board(level, config, seed);
    for (int moves = 0, regenerations = 0; moves < limit && regenerations < MaxRegenerations;)
    {
        const std::optional<Swap> swap = ChooseSwap(level, board);
        if (!swap)
        {
            board.Regenerate();
            board.TakeEvents();
            ++regenerations;
            continue;
        }
        Strike(board, *swap);
        ComeToRest(board);
        ++moves;
        if (board.AreGoalsComplete())
            return moves;
    }
    return std::nullopt;
}

// On the seeds from 1 to `games`.
inline int CountWins(const Level& level, const GameConfiguration& config, int games)
{
    int wins = 0;
    for (int seed = 1; seed <= games; ++seed)
        wins += MovesToWin(level, config, seed) ? 1 : 0;
    return wins;
}
} // namespace tov::match3::greedy
