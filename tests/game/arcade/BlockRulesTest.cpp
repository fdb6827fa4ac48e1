/*
 * Checks how completed lines are tallied for scoring, and which block size suits a screen width.
 */
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"

#include <gtest/gtest.h>

namespace tov::blocks
{
namespace
{
// Rows and columns both count, and a shared cell counts in each: a full row of 3 and column of 4
// give 7. Once a mixed line is present, single-coloured ones are left out, so "aaa" beside a mixed
// column gives 4.
TEST(BlockRules, LinesAreTalliedByTheirColours)
{
    using enum ScoringEvent;
    // Three columns; a dot is a gap.
    const std::pair<std::string_view, LineTally> cases[] = {
        {"aa. b.b .ab ...", {LINE_BREAK_COLOR, 0}}, {"aab ... ... ...", {LINE_BREAK, 3}},
        {"aaa ... bbb ...", {LINE_BREAK_COLOR, 6}}, {"abb a.. a.. b..", {LINE_BREAK, 7}},
        {"aaa b.. a.. b..", {LINE_BREAK, 4}},
    };
    for (const auto& [picture, tally] : cases)
    {
        std::vector<std::optional<Color>> cells;
        for (const char cell : picture)
            if (cell != ' ')
                cells.push_back(cell == '.' ? std::nullopt : std::optional(Color::Hex(cell)));
        // The letter's character code serves as the colour, as only being equal or different
        // matters.
        EXPECT_EQ(LineTally::Of(FindCompleteLines(cells, 3)), tally) << picture;
    }
}

TEST(BlockRules, TheTrayTakesTheLastSizeThatFitsTheScreen)
{
    // A row applies from its width upwards, so 0.5 takes 200. Below the first row its size still
    // holds, and an empty table gives 300.
    const std::vector<BlockSizeByWidth> rows{{0.4f, 100}, {0.5f, 200}, {0.7f, 250}};
    EXPECT_EQ(BlockSizeByWidth::Choose(rows, 0.3f).BlockSlotSize, 100);
    EXPECT_EQ(BlockSizeByWidth::Choose(rows, 0.5f).BlockSlotSize, 200);
    EXPECT_EQ(BlockSizeByWidth::Choose({}, 0.5f).BlockSlotSize, 300);
}
} // namespace
} // namespace tov::blocks
