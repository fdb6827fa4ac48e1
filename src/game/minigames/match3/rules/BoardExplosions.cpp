/*
 * Destroys tiles and keeps the score, the goal counts and the events in step with the grid.
 * ExplodeTile follows chains of special candies and breaks blocks nearby, while combos work out
 * their whole area first and clear it without chains. Both end in Remove and DestroyElement, which
 * do the counting. Combos read _lastSwap and expect the two tiles to have been exchanged already.
 */
#include "game/minigames/match3/rules/Board.h"

#include <algorithm>

// What explosions, combos and boosters destroy.
namespace tov::match3
{
using enum BoardEvent::Kind;

void Board::ExplodeTile(Cell cell, bool sparesBlocks)
{
    if (!_grid[cell])
        return;
    // The chain is complete before anything is removed, because ReachOf reads the kinds of tiles
    // that still stand.
    Cells chain;
    GatherChain(cell, chain);
    for (Cell link : chain)
    {
        // A block of the chain may have broken beside an earlier link.
        if (!_grid[link])
            continue;
        DestroyElement(link);
        // Sparing protects the neighbours; a block within the chain is removed all the same, but
        // as Exploded and without setting _explodedChocolate.
        if (!sparesBlocks && _grid[link].IsBlock())
            BreakBlock(link);
        else
            Remove(link, Exploded);
        if (!sparesBlocks)
            for (Cell step : {ToLeft, ToRight, Below, Above})
                BreakBlock(link + step);
    }
    NoteIfChocolateIsGone();
}

// Goes depth first, with the chain serving also as the list of visited cells. Without that check,
// two striped candies in one row would set each other off endlessly. The first cell goes in
// untested, so the caller must rule out an empty one.
void Board::GatherChain(Cell cell, Cells& chain)
{
    chain.push_back(cell);
    for (Cell reached : ReachOf(cell))
        if (_grid[reached].IsDestructable() && !Includes(chain, reached))
            GatherChain(reached, chain);
}

Cells Board::ReachOf(Cell cell)
{
    switch (_grid[cell].kind)
    {
    case TileKind::HorizontalStriped: return Stripe(HorizontalStripe, cell);
    case TileKind::VerticalStriped: return Stripe(VerticalStripe, cell);
    case TileKind::Wrapped: return _grid.Around(cell, 1);
    // A colour bomb reaches nothing here and goes as a single tile; its wide effect belongs to the
    // combos.
    default: return {};
    }
}

// The tiles of a whole row or column, over which the stripe is shown.
Cells Board::Stripe(BoardEvent::Kind direction, Cell through)
{
    Cells cells = direction == HorizontalStripe ? _grid.Row(through.y) : _grid.Column(through.x);
    std::erase_if(cells, [this](Cell cell) { return !_grid[cell]; });
    for (Cell cell : cells)
        _events.push_back({.kind = direction, .cell = cell, .from = through});
    return cells;
}

void Board::ExplodeTileNonRecursive(Cell cell)
{
    if (!_grid[cell].IsDestructable())
        return;
    Remove(cell, Exploded);
    DestroyElement(cell);
    NoteIfChocolateIsGone();
}

void Board::Remove(Cell cell, BoardEvent::Kind how)
{
    // Copied before the cell is cleared, since the counts, the score and the event need it. A tile
    // of none of these three kinds adds to the score alone.
    const Tile tile = _grid[cell];
    if (tile.IsCandy())
        ++_state.collectedCandies[tile.color];
    else if (tile.IsBlock())
        ++_state.collectedSpecialBlocks[tile.block];
    else if (tile.IsCollectable())
        ++_state.collectedCollectables[tile.collectable];
    _state.score += _config->GetTileScore(tile);
    _grid.Set(cell, {});
    _events.push_back({how, cell, tile});
}

void Board::DestroyElement(Cell cell)
{
    const ElementType element = _grid.ElementAt(cell);
    if (element == ElementType::None)
        return;
    // Double syrup takes two hits. The first counts as Syrup2 and the second as Syrup1, each with
    // its own score.
    _grid.SetElement(cell, element == ElementType::Syrup2 ? ElementType::Syrup1 : ElementType::None);
    ++_state.collectedElements[element];
    _state.score += _config->GetElementScore(element);
    _events.push_back({.kind = ElementHit, .cell = cell, .element = element});
}

void Board::BreakBlock(Cell cell)
{
    const Tile tile = _grid[cell];
    if (!tile.IsBlock() || !tile.IsDestructable())
        return;
    // Stays set when a later block is of another kind. Settle reads and clears it.
    _explodedChocolate |= tile.block == SpecialBlockType::Chocolate;
    Remove(cell, Broken);
}

void Board::NoteIfChocolateIsGone()
{
    // Chocolate grows only out of chocolate, so once it is gone the answer holds and the grid need
    // not be searched again.
    if (!_state.destroyedAllChocolates)
        _state.destroyedAllChocolates = _grid.Holding(Tile::Of(SpecialBlockType::Chocolate)).empty();
}

Cells Board::ResolveCombo(ComboType combo)
{
    // Two colour bombs are kept out, as neither has a candy colour to collect.
    if (combo != ComboType::TwoColorBombs && (_grid[_lastSwap.from].IsColorBomb() || _grid[_lastSwap.to].IsColorBomb()))
        return ResolveColorBomb(combo);
    for (Cell cell : ComboArea(combo))
        ExplodeTileNonRecursive(cell);
    return {};
}

// Takes every candy of the other tile's colour, and puts one of that tile's kind in its place if that is special.
Cells Board::ResolveColorBomb(ComboType combo)
{
    // Either tile may be the bomb. After the exchange, the dragged tile lies at `to`, and the
    // other tile's colour is read before anything explodes.
    const bool wasBombDragged = _grid[_lastSwap.to].IsColorBomb();
    const CandyColor color = _grid[wasBombDragged ? _lastSwap.from : _lastSwap.to].color;
    ExplodeTileNonRecursive(wasBombDragged ? _lastSwap.to : _lastSwap.from);
    _events.push_back({ColorBurst, _lastSwap.to});

    Cells cells = _grid.All();
    std::ranges::reverse(cells);
    std::erase_if(cells, [&](Cell cell) { return !_grid[cell].IsCandy(color); });
    for (Cell cell : cells)
    {
        _events.push_back({ColorRay, cell, _grid[cell], _lastSwap.to});
        // The old tile is counted and removed before the new one takes its cell. Eight plain red
        // candies and a red striped one thus become nine striped ones, each running its own random
        // way.
        ExplodeTileNonRecursive(cell);
        if (combo == ComboType::ColorBombWithWrapped)
            Spawn(cell, Tile::Of(color, TileKind::Wrapped));
        else if (combo == ComboType::ColorBombWithStriped)
            Spawn(cell,
                  Tile::Of(color, _random.Chance(0.5f) ? TileKind::HorizontalStriped : TileKind::VerticalStriped));
    }
    // After a plain candy the cells are already empty, so there is nothing left for the caller to
    // explode.
    return combo == ComboType::ColorBombWithCandy ? Cells{} : cells;
}

Cells Board::ComboArea(ComboType combo)
{
    const Cell center = _lastSwap.to;
    if (combo == ComboType::TwoColorBombs)
    {
        Cells cells = _grid.All();
        std::erase_if(cells, [this](Cell cell) { return !_grid[cell].IsCandy() && !_grid[cell].IsColorBomb(); });
        return cells;
    }
    if (combo == ComboType::TwoWrapped)
    {
        _events.push_back({Blast, center});
        return _grid.Around(center, 2);
    }

    // Two stripes that cross clear a row and a column; any other pair clears bands three wide.
    const bool areAlike = _grid[center].kind == _grid[_lastSwap.from].kind;
    // With the centre in row 4, a reach of 1 covers rows 3 to 5. Two horizontal stripes clear
    // three rows, and a striped with a wrapped candy clears three rows and three columns.
    const int reach = combo == ComboType::TwoStriped && !areAlike ? 0 : 1;
    Cells cells;
    // `across` steps from one line of the band to the next: downwards for rows, to the right for
    // columns.
    const auto addBand = [&](BoardEvent::Kind direction, Cell across) {
        for (int offset = -reach; offset <= reach; ++offset)
            std::ranges::copy(Stripe(direction, center + across * offset), std::back_inserter(cells));
    };
    if (!areAlike || _grid[center].kind == TileKind::HorizontalStriped)
        addBand(HorizontalStripe, Below);
    if (!areAlike || _grid[center].kind == TileKind::VerticalStriped)
        addBand(VerticalStripe, ToRight);
    return cells;
}

void Board::ApplyBooster(BoosterType booster, Cell cell)
{
    if (booster == BoosterType::Bomb)
    {
        _events.push_back({Blast, cell});
        // Each cell is tested just before its turn, as the chain of an earlier one may have
        // changed it. Special candies in the area still go off.
        for (Cell reached : _grid.Around(cell, 1))
            if (_grid[reached].IsDestructable())
                ExplodeTile(reached, true);
        return;
    }
    // The tile goes first, with all that it sets off; a colour bomb then takes the freed cell.
    ExplodeTile(cell);
    if (booster == BoosterType::ColorBomb)
        Spawn(cell, {TileKind::ColorBomb});
}
} // namespace tov::match3
