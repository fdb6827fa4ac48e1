#pragma once

#include "core/Math.h"

#include <vector>

namespace tov::memory
{
// One stage: its grid, and how many pets and groups its boards hold. Each of its levels has one pet more.
struct MiniGame_MemoryStage
{
    int GetLevelCount() const { return _maxUsableCellsCount - _startedUsableCellsCount + 1; }

    // Columns and rows. They must hold one pet more than the most, for the board after a fall.
    Int2 _rectSize{3, 3};
    // No fewer than the most groups, since a group without cards cannot be completed.
    int _startedUsableCellsCount = 3;
    int _maxUsableCellsCount = 3;
    int _minCellFillAmount = 1;
    int _maxCellFillAmount = 2;
};

// Where a player stands on the ladder of stages and levels.
struct Standing
{
    // After a full board. On the last stage the level goes on rising, but not the pets.
    Standing Raised(const std::vector<MiniGame_MemoryStage>& stages) const;
    // After a wrong card: just past the top of the stage below, so that one board wins the stage back.
    Standing Lowered(const std::vector<MiniGame_MemoryStage>& stages) const;
    bool operator==(const Standing&) const = default;

    int stage = 0;
    int level = 0;
    int pets = 0;
};

// Equal shares, with the rest in the last group.
std::vector<int> ShareAmongGroups(int pets, int groups);
} // namespace tov::memory
