#pragma once

#include "core/Math.h"

#include <span>
#include <vector>

namespace tov::blocks
{
enum class ScoringEvent
{
    SHAPE_PLACED,
    LINE_BREAK,
    RESET_GRID,
    LINE_BREAK_COLOR,
    RESERVOIR_COMPLETED
};

// A full column or row.
struct GridLine
{
    std::vector<int> SlotsIndex;
    bool IsLineSameColor = true;
};

// The full columns, then the full rows. The cells run row by row, each with the colour of its block, if it has one.
std::vector<GridLine> FindCompleteLines(std::span<const std::optional<Color>> cells, int width);

// What the lines of one drop are scored as.
struct LineTally
{
    // Lines of one colour only count when no mixed line goes with them. A block on two lines counts twice.
    static LineTally Of(const std::vector<GridLine>& lines);
    bool operator==(const LineTally&) const = default;

    ScoringEvent event;
    int blocks = 0;
};
} // namespace tov::blocks
