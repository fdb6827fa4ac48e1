#pragma once

#include "core/Random.h"
#include "game/minigames/match3/rules/Grid.h"

namespace tov::match3
{
enum class MatchType
{
    Horizontal,
    Vertical,
    TShaped,
    LShaped
};

// Three or more candies of one colour, as they lay when they were found.
struct Match
{
    MatchType type;
    CandyColor color;
    Cells cells;
    bool hasExplosive = false;
};

// A drag from one cell onto its neighbour.
struct Swap
{
    Cell from;
    Cell to;
};

enum class ComboType
{
    TwoColorBombs,
    ColorBombWithWrapped,
    ColorBombWithStriped,
    ColorBombWithCandy,
    TwoWrapped,
    WrappedWithStriped,
    TwoStriped
};

std::vector<Match> DetectMatches(const Grid& grid, MatchType type);
// Those of one step, in the order they explode: all of the best shape there is, then the lines that touch none of them.
std::vector<Match> ChooseMatches(const Grid& grid);
// The row of three or more through a cell or, without one, such a column. Empty when there is neither.
Cells LineThrough(const Grid& grid, Cell cell);
std::optional<ComboType> GetCombo(Tile a, Tile b);

// Holds a tile that is neither a block nor under ice.
bool IsMovable(const Grid& grid, Cell cell);
// The swaps that the player can make and that give a line, each once.
std::vector<Swap> DetectPossibleSwaps(const Grid& grid);
// Whether the swap gives a line or a combo.
bool IsAccepted(const Grid& grid, Swap swap);
// The tiles that a swap would line up, where they lie now.
Cells TilesLinedUpBy(const Grid& grid, Swap swap);
// The tiles of a random line to be made or, without one, a colour bomb and a candy beside it. Empty on a dead board.
Cells FindHint(const Grid& grid, Random& random);
} // namespace tov::match3
