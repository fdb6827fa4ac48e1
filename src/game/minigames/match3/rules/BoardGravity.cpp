/*
 * Brings the board to rest and ends a move. ApplyGravity moves tiles down within their columns and
 * fills the gaps from above, queueing an event for each tile that moves or arrives. Settle then
 * lets chocolate spread and takes out collectables, and its result tells the caller whether
 * gravity is due again.
 */
#include "game/minigames/match3/rules/Board.h"

// Falling, refilling, and what happens once the board is at rest.
namespace tov::match3
{
void Board::ApplyGravity()
{
    for (int column = 0; column < _grid.Width(); ++column)
        Fall(column);
    // Starts once all columns have fallen, and goes left to right, so CreateTile compares with
    // left neighbours that are already in place.
    for (int column = 0; column < _grid.Width(); ++column)
        Refill(column);
}

// Tiles fall across holes, and come to rest on blocks.
void Board::Fall(int column)
{
    // Works from the bottom up, so lower tiles make room first. With tiles in rows 1 and 2 above
    // gaps in rows 3 and 4, the one in row 2 goes to 4, then the one in row 1 to 3.
    for (Cell cell{column, _grid.Height() - 1}; cell.y >= 0; cell += Above)
    {
        if (!_grid[cell] || _grid[cell].IsBlock())
            continue;
        Cell lowest = cell;
        // The search goes on past holes and remembers the last vacant cell before a block or the
        // edge.
        for (Cell below = cell; _grid.Contains(below) && !_grid[below].IsBlock(); below += Below)
            if (_grid.IsVacant(below))
                lowest = below;
        if (lowest == cell)
            continue;
        _grid.Exchange(cell, lowest);
        _events.push_back({BoardEvent::Kind::Fell, lowest, _grid[lowest], cell});
    }
}

// Nothing comes down past a block.
void Board::Refill(int column)
{
    Cells vacant;
    for (Cell cell{column, 0}; _grid.Contains(cell) && !_grid[cell].IsBlock(); cell += Below)
        if (_grid.IsVacant(cell))
            vacant.push_back(cell);

    // New tiles queue up above the board. For gaps in rows 0, 1 and 2 they start at -3, -2 and -1,
    // and each drops three rows.
    Cell start{column, -static_cast<int>(vacant.size())};
    for (Cell cell : vacant)
    {
        _grid.Set(cell, CreateTile(cell, true));
        _events.push_back({BoardEvent::Kind::Dropped, cell, _grid[cell], start});
        start += Below;
    }
}

bool Board::Settle()
{
    // Read and cleared in one step, so breaking chocolate holds it back for one move.
    if (!std::exchange(_explodedChocolate, false))
        ExpandChocolate();
    return CheckCollectables();
}

// It spares collectables, which would never be dropped again.
void Board::ExpandChocolate()
{
    const Tile chocolate = Tile::Of(SpecialBlockType::Chocolate);
    Cells sources = _grid.Holding(chocolate);
    // Chocolate takes one cell at most. The source is random, but its neighbours are tried in a
    // fixed order, and the tile replaced counts for no goal or score.
    _random.Shuffle(sources);
    for (Cell source : sources)
        for (Cell step : {ToLeft, ToRight, Below, Above})
            if (const Tile tile = _grid[source + step]; tile && !tile.IsBlock() && !tile.IsCollectable())
                return Spawn(source + step, chocolate);
}

bool Board::CheckCollectables()
{
    bool hasCollected = false;
    for (int column = 0; column < _grid.Width(); ++column)
    {
        Cell bottom{column, _grid.Height() - 1};
        // Empty cells and unbreakable blocks do not count as the floor, so a collectable resting
        // on them leaves too. One per column goes in each call.
        while (bottom.y >= 0 && (!_grid[bottom] || _grid[bottom].IsBlock(SpecialBlockType::Unbreakable)))
            bottom += Above;
        if (!_grid[bottom].IsCollectable())
            continue;
        Remove(bottom, BoardEvent::Kind::Collected);
        hasCollected = true;
    }
    return hasCollected;
}
} // namespace tov::match3
