/*
 * Finds candies of one colour in lines, T and L shapes, and judges swaps by what they would line
 * up. Detection reads the board without changing it, and ChooseMatches then picks which finds
 * count in one step. The swap functions try an exchange on a copy of the grid and ask LineThrough
 * about the two cells. FindHint builds on them to suggest a move.
 */
#include "game/minigames/match3/rules/Match.h"

#include <algorithm>
#include <span>

namespace tov::match3
{
namespace
{
// A way in which a shape may go on: from a cell, step by step.
struct Arm
{
    Cell start;
    Cell step;
};

// One orientation of a T or an L, about the cell at which the scan finds it.
struct Shape
{
    Cell cells[5];
    // Where further candies of the colour may join, each starting just past the end of a bar.
    std::vector<Arm> arms;
};

// clang-format off
const Shape TShapes[] = {
    {{{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, 1}},   {{{3, 0}, ToRight}, {{0, -2}, Above}, {{0, 2}, Below}}},
    {{{0, 0}, {1, 0}, {2, 0}, {2, -1}, {2, 1}},   {{{-1, 0}, ToLeft}, {{2, -2}, Above}, {{2, 2}, Below}}},
    {{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}, {{{-2, 0}, ToLeft}, {{2, 0}, ToRight}, {{0, -3}, Above}}},
    {{{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, 2}},   {{{-2, 0}, ToLeft}, {{2, 0}, ToRight}, {{0, 3}, Below}}}};
// The origin is the corner. In the first one the bars reach (2, 0) and (0, 2), so the arms go on
// from (3, 0) and (0, 3).
const Shape LShapes[] = {
    {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},     {{{3, 0}, ToRight}, {{0, 3}, Below}}},
    {{{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}},   {{{3, 0}, ToRight}, {{0, -3}, Above}}},
    {{{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}},   {{{-3, 0}, ToLeft}, {{0, 3}, Below}}},
    {{{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}}, {{{-3, 0}, ToLeft}, {{0, -3}, Above}}}};
// clang-format on

int RunLength(const Grid& grid, Arm arm, CandyColor color)
{
    // Stops at the board's edge too, where the grid gives an empty tile. The result is 0 if the
    // start itself does not match.
    int length = 0;
    while (grid[arm.start + arm.step * length].IsCandy(color))
        ++length;
    return length;
}

void AddRun(Cells& cells, Arm arm, int length)
{
    for (int place = 0; place < length; ++place)
        cells.push_back(arm.start + arm.step * place);
}

std::vector<Match> DetectLines(const Grid& grid, MatchType type)
{
    const bool isRow = type == MatchType::Horizontal;
    const Cell step = isRow ? ToRight : Below;
    std::vector<Match> matches;
    for (Cell cell : isRow ? grid.All() : grid.ByColumns())
    {
        const CandyColor color = grid[cell].color;
        const int length = RunLength(grid, {cell, step}, color);
        // Only the first cell of a run reports it. For reds at x = 2 to 5, x = 3 still sees a run
        // of 3, but the red before it rules it out.
        if (length >= 3 && !grid[cell - step].IsCandy(color))
            AddRun(matches.emplace_back(Match{type, color}).cells, {cell, step}, length);
    }
    return matches;
}

std::vector<Match> DetectShapes(const Grid& grid, MatchType type, std::span<const Shape> shapes)
{
    std::vector<Match> matches;
    for (Cell origin : grid.All())
        for (const Shape& shape : shapes)
        {
            const CandyColor color = grid[origin].color;
            if (!std::ranges::all_of(shape.cells, [&](Cell offset) { return grid[origin + offset].IsCandy(color); }))
                continue;
            Cells& cells = matches.emplace_back(Match{type, color}).cells;
            for (Cell offset : shape.cells)
                cells.push_back(origin + offset);
            for (Arm arm : shape.arms)
            {
                arm.start += origin;
                AddRun(cells, arm, RunLength(grid, arm, color));
            }
        }
    return matches;
}

// Leaves the grid as it was.
bool MakesLine(Grid& grid, Swap swap)
{
    grid.Exchange(swap.from, swap.to);
    const bool makesLine = !LineThrough(grid, swap.from).empty() || !LineThrough(grid, swap.to).empty();
    grid.Exchange(swap.from, swap.to);
    return makesLine;
}
} // namespace

std::vector<Match> DetectMatches(const Grid& grid, MatchType type)
{
    std::vector<Match> matches = type == MatchType::TShaped   ? DetectShapes(grid, type, TShapes)
                                 : type == MatchType::LShaped ? DetectShapes(grid, type, LShapes)
                                                              : DetectLines(grid, type);
    for (Match& match : matches)
        match.hasExplosive = std::ranges::any_of(match.cells, [&](Cell cell) { return grid[cell].IsExplosive(); });
    return matches;
}

std::vector<Match> ChooseMatches(const Grid& grid)
{
    std::vector<Match> chosen;
    // Goes from the highest-ranking shape down; once a type has matches, the later ones are
    // skipped.
    for (MatchType type : {MatchType::TShaped, MatchType::LShaped, MatchType::Horizontal})
        if (chosen.empty())
            chosen = DetectMatches(grid, type);

    // Holds the cells of that first choice only. Lines added below are compared with these and not
    // with one another.
    Cells taken;
    for (const Match& match : chosen)
        taken.insert(taken.end(), match.cells.begin(), match.cells.end());
    for (MatchType type : {MatchType::Horizontal, MatchType::Vertical})
        for (Match& line : DetectMatches(grid, type))
            if (std::ranges::none_of(line.cells, [&](Cell cell) { return Includes(taken, cell); }))
                chosen.push_back(std::move(line));
    return chosen;
}

Cells LineThrough(const Grid& grid, Cell cell)
{
    Cells line;
    if (!grid[cell].IsCandy())
        return line;
    for (Cell step : {ToRight, Below})
    {
        // Counts backwards from the neighbour, so that the cell itself is counted once. With the
        // cell at x = 4 and its colour at 2 to 5, before is 2, length is 4, and the line starts at
        // x = 2.
        const int before = RunLength(grid, {cell - step, -step}, grid[cell].color);
        const int length = before + RunLength(grid, {cell, step}, grid[cell].color);
        if (line.empty() && length >= 3)
            AddRun(line, {cell - step * before, step}, length);
    }
    return line;
}

std::optional<ComboType> GetCombo(Tile a, Tile b)
{
    // Puts a lone colour bomb in a, so that the order of the arguments does not matter.
    if (b.IsColorBomb())
        std::swap(a, b);
    if (a.IsColorBomb())
    {
        if (b.IsColorBomb())
            return ComboType::TwoColorBombs;
        // Comes before the candy test, because striped and wrapped tiles are candies as well.
        if (b.IsExplosive())
            return b.IsStriped() ? ComboType::ColorBombWithStriped : ComboType::ColorBombWithWrapped;
        return b.IsCandy() ? std::optional(ComboType::ColorBombWithCandy) : std::nullopt;
    }
    if (!a.IsExplosive() || !b.IsExplosive())
        return std::nullopt;
    if (a.IsStriped() != b.IsStriped())
        return ComboType::WrappedWithStriped;
    return a.IsStriped() ? ComboType::TwoStriped : ComboType::TwoWrapped;
}

bool IsMovable(const Grid& grid, Cell cell)
{
    // The tile test must stay first: it is false beyond the edges, where ElementAt must not be
    // called.
    return grid[cell] && !grid[cell].IsBlock() && grid.ElementAt(cell) != ElementType::Ice;
}

std::vector<Swap> DetectPossibleSwaps(const Grid& grid)
{
    Grid scratch = grid;
    std::vector<Swap> swaps;
    // Looking only right and below meets each pair of neighbours once. IsMovable turns down cells
    // off the board before MakesLine would exchange them.
    for (Cell cell : grid.All())
        for (Cell step : {ToRight, Below})
            if (IsMovable(grid, cell) && IsMovable(grid, cell + step) && MakesLine(scratch, {cell, cell + step}))
                swaps.push_back({cell, cell + step});
    return swaps;
}

bool IsAccepted(const Grid& grid, Swap swap)
{
    Grid scratch = grid;
    return GetCombo(grid[swap.from], grid[swap.to]) || MakesLine(scratch, swap);
}

Cells TilesLinedUpBy(const Grid& grid, Swap swap)
{
    Grid swapped = grid;
    swapped.Exchange(swap.from, swap.to);
    // Turns the swap round if the line forms at the other end, so that "to" is where the
    // completing tile lands.
    if (LineThrough(swapped, swap.to).empty())
        std::swap(swap.from, swap.to);
    Cells line = LineThrough(swapped, swap.to);
    // The moving tile still lies at "from". If (3, 1) goes up to (3, 0) and completes (1, 0) to
    // (3, 0), the result is (1, 0), (2, 0), (3, 1). A line that holds both cells needs no change.
    if (!Includes(line, swap.from))
        std::ranges::replace(line, swap.to, swap.from);
    return line;
}

Cells FindHint(const Grid& grid, Random& random)
{
    if (const std::vector<Swap> swaps = DetectPossibleSwaps(grid); !swaps.empty())
        return TilesLinedUpBy(grid, random.Pick(swaps));
    for (Cell cell : grid.ByColumns())
        if (grid[cell].IsColorBomb() && IsMovable(grid, cell))
            for (Cell step : {ToLeft, ToRight, Above, Below})
                if (grid[cell + step].IsCandy() && IsMovable(grid, cell + step))
                    return {cell, cell + step};
    return {};
}
} // namespace tov::match3
