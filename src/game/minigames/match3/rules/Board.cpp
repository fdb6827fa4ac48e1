/*
 * Fills the grid at the start, carries out swaps, and turns matches into explosions and special
 * candies. A swap is remembered in _lastSwap and _wasSwapVertical, which later decide where a
 * special candy lands and which way its stripes run, so the swap must come before its matches are
 * handled. Changes go straight into the grid, and spawned tiles are also queued as events.
 */
#include "game/minigames/match3/rules/Board.h"

#include <algorithm>

// Laying the board out, swaps, and the special candies that matches leave.
namespace tov::match3
{
Board::Board(const Level& level, const GameConfiguration& config, std::uint64_t seed)
    : _level(&level), _config(&config), _random(seed), _grid(level.width, level.height)
{
    // One entry for each piece wanted: a goal of 2 adds its type twice. A negative amount counts
    // as 0, since the insert takes an unsigned count.
    for (const Goal& goal : level.goals)
        if (const auto* type = std::get_if<CollectableType>(&goal.subject))
            _eligibleCollectables.insert(_eligibleCollectables.end(), std::max(goal.amount, 0), *type);

    for (Cell cell : _grid.All())
    {
        const LevelTile& start = level.tiles[_grid.IndexOf(cell)];
        if (start.isHole)
            _grid.MakeHole(cell);
        _grid.SetElement(cell, start.elementType);
        _grid.Set(cell, start.isRandom ? CreateTile(cell, false) : start.tile);

        // A piece that the level itself lays out is struck off, so that refills do not drop it a
        // second time.
        const auto pending = std::ranges::find(_eligibleCollectables, start.tile.collectable);
        if (start.tile.IsCollectable() && pending != _eligibleCollectables.end())
            _eligibleCollectables.erase(pending);
    }
}

bool Board::AreGoalsComplete() const
{
    return std::ranges::all_of(_level->goals, [this](const Goal& goal) { return goal.IsComplete(_state); });
}

// Avoids the colours that would complete a line with the two cells to the left or the two above.
Tile Board::CreateTile(Cell cell, bool isRefill)
{
    // Collectables come with refills alone, and drawing one takes it off the list.
    if (isRefill && !_eligibleCollectables.empty() && _level->collectableChance >= _random.Range(0, 100))
    {
        const int count = static_cast<int>(_eligibleCollectables.size());
        const auto drawn = _eligibleCollectables.begin() + _random.Range(0, count);
        const Tile collectable = Tile::Of(*drawn);
        _eligibleCollectables.erase(drawn);
        return collectable;
    }
    // With red in both cells to the left, red is struck out. If no colour is left, the full list
    // is used, and a match may arise.
    std::vector<CandyColor> colors = _level->availableColors;
    for (Cell step : {ToLeft, Above})
        if (const Tile next = _grid[cell + step]; next.IsCandy() && _grid[cell + step * 2].IsCandy(next.color))
            std::erase(colors, next.color);
    return Tile::Of(_random.Pick(colors.empty() ? _level->availableColors : std::as_const(colors)));
}

void Board::Spawn(Cell cell, Tile tile)
{
    _grid.Set(cell, tile);
    _events.push_back({BoardEvent::Kind::Spawned, cell, tile});
}

void Board::Regenerate()
{
    // Special candies, blocks and collectables keep their places.
    for (Cell cell : _grid.ByColumns())
        if (_grid[cell].kind == TileKind::Candy)
            Spawn(cell, CreateTile(cell, false));
}

void Board::MakeSwap(Swap swap)
{
    // Equal x means an exchange up or down. A combo leaves the flag as it was, and cascades after
    // a swap still read it.
    if (!GetCombo(_grid[swap.from], _grid[swap.to]))
        _wasSwapVertical = swap.from.x == swap.to.x;
    Switch(swap);
}

void Board::Switch(Swap swap)
{
    _grid.Exchange(swap.from, swap.to);
    _lastSwap = swap;
}

std::optional<MatchStep> Board::HandleMatches(bool isPlayerMatch)
{
    // Found once, before anything explodes, so all the matches refer to the same board.
    const std::vector<Match> matches = ChooseMatches(_grid);
    if (matches.empty())
        return std::nullopt;

    MatchStep step;
    bool mayCreate = true;
    // Shapes can overlap, and a later one must not take the candy that an earlier one has left.
    std::optional<Cell> created;
    for (const Match& match : matches)
    {
        // Stays set for the rest of the round: once a match holds an explosive, later ones spare
        // blocks too and leave no special candy.
        step.hadExplosive |= match.hasExplosive;
        for (Cell cell : match.cells)
            if (cell != created)
                ExplodeTile(cell, step.hadExplosive);
        if (!mayCreate || step.hadExplosive || match.cells.size() < 4)
            continue;
        // The round's one chance is spent here, even if the swap touched no cell of this match and
        // nothing is created.
        mayCreate = false;
        created = SpecialCandyCell(match, isPlayerMatch);
        if (created)
            LeaveSpecialCandy(match, *created);
    }
    step.compliment = CountCascade(isPlayerMatch);
    return step;
}

// A cascade picks any cell of the match. A player's match takes the cell the tile was moved to,
// else the one it came from, else none.
std::optional<Cell> Board::SpecialCandyCell(const Match& match, bool isPlayerMatch)
{
    if (!isPlayerMatch)
        return _random.Pick(match.cells);
    for (Cell cell : {_lastSwap.to, _lastSwap.from})
        if (Includes(match.cells, cell))
            return cell;
    return std::nullopt;
}

// Expects at least four cells. Four leave a striped candy; five or more leave a wrapped one for a
// T or L, otherwise a colour bomb.
void Board::LeaveSpecialCandy(const Match& match, Cell cell)
{
    if (match.cells.size() == 4)
        Spawn(cell, Tile::Of(match.color, _wasSwapVertical ? TileKind::VerticalStriped : TileKind::HorizontalStriped));
    else if (match.type == MatchType::TShaped || match.type == MatchType::LShaped)
        Spawn(cell, Tile::Of(match.color, TileKind::Wrapped));
    else
        Spawn(cell, {TileKind::ColorBomb});
}

std::optional<ComplimentType> Board::CountCascade(bool isPlayerMatch)
{
    // The player's own match sets the count to 0. Praise comes at exactly 2, 4 and 6 cascades; 3
    // or 7 yield none.
    _consecutiveCascades = isPlayerMatch ? 0 : _consecutiveCascades + 1;
    switch (_consecutiveCascades)
    {
    case 2: return ComplimentType::Good;
    case 4: return ComplimentType::Super;
    case 6: return ComplimentType::Yummy;
    default: return std::nullopt;
    }
}
} // namespace tov::match3
