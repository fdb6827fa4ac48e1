/*
 * Keeps a board as one row-by-row vector of squares, each with a tile, an element and a hole flag.
 * Reading a tile works for cells beyond the edges, while the other accessors index the vector
 * directly and need a cell for which Contains holds. All, Row, Column and Around go through
 * Between, which clips to the board.
 */
#pragma once

#include "game/minigames/match3/rules/Tile.h"

namespace tov::match3
{
using Cells = std::vector<Cell>;

// The tiles, elements and holes of a board. All around it lies nothing.
class Grid
{
public:
    Grid(int width, int height) : _width(width), _height(height), _squares(width * height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(Cell cell) const { return cell.x >= 0 && cell.x < _width && cell.y >= 0 && cell.y < _height; }
    // At width 9 the cell (2, 1) has index 2 + 1 * 9 = 11. A cell beyond the right edge would give
    // an index in the next row, so Contains has to be asked first.
    int IndexOf(Cell cell) const { return cell.x + cell.y * _width; }

    // The empty tile beyond the edges lets scans for runs and neighbours step off the board and
    // simply stop.
    Tile operator[](Cell cell) const { return Contains(cell) ? _squares[IndexOf(cell)].tile : Tile{}; }
    ElementType ElementAt(Cell cell) const { return _squares[IndexOf(cell)].element; }
    bool IsHole(Cell cell) const { return _squares[IndexOf(cell)].isHole; }
    // Empty, and no hole.
    bool IsVacant(Cell cell) const { return !(*this)[cell] && !IsHole(cell); }

    void Set(Cell cell, Tile tile) { _squares[IndexOf(cell)].tile = tile; }
    void SetElement(Cell cell, ElementType element) { _squares[IndexOf(cell)].element = element; }
    void MakeHole(Cell cell) { _squares[IndexOf(cell)].isHole = true; }
    // Only the tiles trade places; elements and holes stay with their cells.
    void Exchange(Cell a, Cell b) { std::swap(_squares[IndexOf(a)].tile, _squares[IndexOf(b)].tile); }

    // These go row by row from the top, and leave out what is beyond the edges.
    Cells Between(Cell topLeft, Cell bottomRight) const;
    Cells All() const { return Between({0, 0}, {_width - 1, _height - 1}); }
    Cells Row(int y) const { return Between({0, y}, {_width - 1, y}); }
    Cells Column(int x) const { return Between({x, 0}, {x, _height - 1}); }
    Cells Around(Cell center, int reach) const { return Between(center - reach, center + reach); }
    Cells ByColumns() const;
    Cells Holding(Tile tile) const;

private:
    struct Square
    {
        Tile tile;
        ElementType element = ElementType::None;
        bool isHole = false;
    };

    int _width;
    int _height;
    std::vector<Square> _squares;
};

bool Includes(const Cells& cells, Cell cell);
bool AreNeighbours(Cell a, Cell b);
} // namespace tov::match3
