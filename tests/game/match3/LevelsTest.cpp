/*
 * Deals the match-3 levels from their files onto real boards with fixed seeds and checks two
 * things: that a board starts at rest, its rocks standing on nothing, and that a simple greedy
 * player can win it. The fixture loads the configuration and the levels anew for each test.
 */
#include "game/minigames/match3/LevelFiles.h"
#include "play/match3/GreedyPlayer.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov::match3
{
namespace
{
// The stage is there for the content.
class Match3Levels : public test::Stage, public testing::Test
{
protected:
    const GameConfiguration _config = LoadConfiguration();
    const std::vector<Level> _levels = LoadAllLevels();
};

TEST_F(Match3Levels, EachStartsWithoutAMatchAndHasNoCellUnderARock)
{
    ASSERT_EQ(_levels.size(), 60u);
    EXPECT_EQ(LoadLevel("Normal", 0).id, 1);
    EXPECT_EQ(LoadLevel("VeryHard", 9).id, 45);
    for (const Level& level : _levels)
        for (int seed = 1; seed <= 5; ++seed)
        {
            const Grid grid = Board(level, _config, seed).GetGrid();
            EXPECT_TRUE(ChooseMatches(grid).empty()) << level.id;
            // Walks down from a rock to the board's edge: what it meets must be a hole or another
            // rock.
            for (Cell rock : grid.Holding(Tile::Of(SpecialBlockType::Unbreakable)))
                for (Cell cell = rock; grid.Contains(cell); cell += Below)
                    EXPECT_TRUE(grid.IsHole(cell) || grid[cell] == grid[rock]) << level.id;
        }
}

TEST_F(Match3Levels, AGreedyPlayerWinsEachOnSomeSeedAndTheFirstOnesOnMost)
{
    for (const Level& level : _levels)
    {
        const auto wins = [&](int seed) { return greedy::MovesToWin(level, _config, seed).has_value(); };
        // any_of stops at the first win, so a level costs ten games only when the first nine are
        // lost.
        EXPECT_TRUE(std::ranges::any_of(std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, wins)) << level.id;
        if (level.id < 10)
            EXPECT_GE(greedy::CountWins(level, _config, 10), 8) << level.id;
    }
}
} // namespace
} // namespace tov::match3
