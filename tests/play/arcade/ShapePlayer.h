/*
 * Supplies a player that makes one move per call: it waits for its reaction time, tries the three
 * tray shapes in their four turns on the free cells, then taps the chosen shape round and drags it
 * into place. The grid and tray are read afresh on each call, so no plan is carried over. If
 * nothing fits, it taps the reset button instead. Tests that place shapes by hand can use the same
 * screen points.
 */
#pragma once

#include "engine/render/Camera.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/BlockSpawner.h"
#include "game/minigames/vizer_azi_vizor/GridController.h"
#include "game/minigames/vizer_azi_vizor/Shape.h"
#include "support/Stage.h"

#include <set>

namespace tov::blocks
{
// Plays Vizer azi Vizor tidily, by drags and taps.
class ShapePlayer
{
public:
    ShapePlayer(test::Stage& stage, double reaction) : _stage(stage), _reaction(reaction) {}

    static BlockPuzzleManager& Game() { return *BlockPuzzleManager::Instance(); }
    static GridController& Grid() { return *GridController::Instance(); }
    static BlockSpawner& Tray(int slot) { return *World::Get().FindAll<BlockSpawner>().at(slot); }
    static Vec2 TrayPoint(int slot) { return test::Stage::PointOf(Tray(slot).GetObject()); }
    static Vec2 CellPoint(Vec2 cell) { return Game().camera->WorldToScreen(Vec3(cell, 0)); }

    // Takes the shape and the turn that fit most snugly, low in the grid, among the cells that it allows itself.
    void operator()(const std::function<bool(Int2)>& mayFill = [](Int2) { return true; })
    {
        _stage.Wait(_reaction);
        // Looked up after the wait, since the match may end during the reaction time.
        if (Arena_Progression::Instance()->GameEnded())
            return;
        const std::optional<Move> move = BestMove(mayFill);
        if (!move)
        {
            _stage.TapAt(test::Stage::PointOf(*_stage.Find("Page/Reset")));
            return;
        }
        const Vec2 from = TrayPoint(move->slot);
        const Vec2 to = CellPoint(move->cell);
        for (int turn = 0; turn < move->turns; ++turn)
        {
            _stage.TapAt(from);
            _stage.Wait(0.15);
        }
        _stage.Drag(from, to, 0.6);
    }

private:
    struct Move
    {
        int slot;
        int turns;
        Int2 cell;
    };

    static std::optional<Move> BestMove(const std::function<bool(Int2)>& mayFill)
    {
        // Cells that mayFill turns down are left out, so they also count as walls in snugness.
        std::set<std::pair<int, int>> free;
        for (const Ref<Slot>& slot : Grid().Slots())
            if (slot->IsEmpty() && mayFill(slot->worldPos))
                free.insert({slot->worldPos.x, slot->worldPos.y});
        const auto isFree = [&](Int2 cell) { return free.contains({cell.x, cell.y}); };
        // Each side that is not free earns 3, and each row above y = -5 costs 1. With two such
        // sides, a cell at y = -5 is worth 6 and one at y = 0 is worth 1.
        const auto snugness = [&](Int2 cell) {
            int walls = 0;
            for (const Int2 side : {Int2(1, 0), Int2(-1, 0), Int2(0, 1), Int2(0, -1)})
                walls += !isFree(cell + side);
            return 3 * walls - (cell.y + 5);
        };

        std::optional<Move> best;
        int bestWorth = 0;
        for (int slot = 0; slot < 3; ++slot)
        {
            std::vector<Int2> offsets = Tray(slot).SpawnedShape()->Offsets();
            for (int turns = 0; turns < 4; ++turns)
            {
                for (const auto& [x, y] : free)
                {
                    const Int2 cell(x, y);
                    if (!std::ranges::all_of(offsets, [&](Int2 offset) { return isFree(cell + offset); }))
                        continue;
                    // A turn costs a point, so it has to earn more than it costs.
                    int worth = -turns;
                    for (const Int2 offset : offsets)
                        worth += snugness(cell + offset);
                    // Worth can be negative, so an empty best, not a bestWorth of 0, marks the
                    // first fit. On a tie the earlier find stays: the lower slot, then fewer
                    // turns, then the smaller x and y.
                    if (best && worth <= bestWorth)
                        continue;
                    best = {slot, turns, cell};
                    bestWorth = worth;
                }
                // A quarter turn clockwise, like one tap on the tray: (1, 0) becomes (0, -1), then
                // (-1, 0).
                for (Int2& offset : offsets)
                    offset = {offset.y, -offset.x};
            }
        }
        return best;
    }

    test::Stage& _stage;
    double _reaction;
};
} // namespace tov::blocks
