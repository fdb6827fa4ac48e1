/*
 * Finds full lines by walking a flat list of cells with a start and a stride, then reduces them to
 * one scoring event and a block count.
 */
#include "game/minigames/vizer_azi_vizor/GridLine.h"

namespace tov::blocks
{
std::vector<GridLine> FindCompleteLines(std::span<const std::optional<Color>> cells, int width)
{
    std::vector<GridLine> lines;
    const auto examine = [&](int first, int step, int length) {
        GridLine line;
        // In a grid 9 wide and 10 high, column 2 visits 2, 11 and so on to 83, and row 3 visits 27
        // to 35.
        for (int index = first; index < first + step * length; index += step)
        {
            if (!cells[index])
                return;
            line.SlotsIndex.push_back(index);
            line.IsLineSameColor &= cells[index] == cells[first];
        }
        lines.push_back(std::move(line));
    };

    const int height = static_cast<int>(cells.size()) / width;
    for (int column = 0; column < width; ++column)
        examine(column, width, height);
    for (int row = 0; row < height; ++row)
        examine(row * width, 1, width);
    return lines;
}

LineTally LineTally::Of(const std::vector<GridLine>& lines)
{
    LineTally mixed{ScoringEvent::LINE_BREAK};
    LineTally plain{ScoringEvent::LINE_BREAK_COLOR};
    for (const GridLine& line : lines)
        (line.IsLineSameColor ? plain : mixed).blocks += static_cast<int>(line.SlotsIndex.size());
    // A mixed row of 9 with a plain column of 10 yields LINE_BREAK with 9 blocks.
    return mixed.blocks > 0 ? mixed : plain;
}
} // namespace tov::blocks
