/*
 * Lists cells of a board in a fixed order and answers small questions about cells.
 */
#include "game/minigames/match3/rules/Grid.h"

#include <algorithm>

namespace tov::match3
{
Cells Grid::Between(Cell topLeft, Cell bottomRight) const
{
    Cells cells;
    // Both corners count and are clipped to the board, so a range wholly outside gives no cells.
    for (int y = std::max(topLeft.y, 0); y <= std::min(bottomRight.y, _height - 1); ++y)
        for (int x = std::max(topLeft.x, 0); x <= std::min(bottomRight.x, _width - 1); ++x)
            cells.emplace_back(x, y);
    return cells;
}

Cells Grid::ByColumns() const
{
    Cells cells;
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y)
            cells.emplace_back(x, y);
    return cells;
}

Cells Grid::Holding(Tile tile) const
{
    Cells cells;
    // Undoes IndexOf: at width 9, index 20 is x = 2, y = 2.
    for (int index = 0; index < std::ssize(_squares); ++index)
        if (_squares[index].tile == tile)
            cells.emplace_back(index % _width, index / _width);
    return cells;
}

bool Includes(const Cells& cells, Cell cell)
{
    return std::ranges::find(cells, cell) != cells.end();
}

bool AreNeighbours(Cell a, Cell b)
{
    // A diagonal step sums to 2 and the cell itself to 0, so neither counts.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}
} // namespace tov::match3
