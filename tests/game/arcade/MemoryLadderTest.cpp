/*
 * Checks how a player's standing rises and falls through the stages, and how a number is split
 * into groups.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryStage.h"

#include <gtest/gtest.h>

namespace tov::memory
{
namespace
{
TEST(MemoryLadder, ClimbsByLevelsAndFallsByStages)
{
    const std::vector<MiniGame_MemoryStage> stages{{{3, 3}, 3, 4}, {{4, 4}, 6, 7}};
    const struct
    {
        Standing from, raised, lowered;
    } cases[] = {
        {{0, 0, 3}, {0, 1, 4}, {0, 0, 3}}, {{0, 1, 4}, {1, 0, 6}, {0, 0, 3}}, {{0, 2, 5}, {1, 0, 6}, {0, 0, 3}},
        {{1, 0, 6}, {1, 1, 7}, {0, 2, 5}}, {{1, 4, 7}, {1, 5, 7}, {0, 2, 5}},
    };
    // The last stage has no next one: its level goes on rising while the third number stays at 7.
    // A fall from the first stage returns to its start.
    for (const auto& [from, raised, lowered] : cases)
    {
        SCOPED_TRACE(testing::Message() << "stage " << from.stage << ", level " << from.level);
        EXPECT_EQ(from.Raised(stages), raised);
        EXPECT_EQ(from.Lowered(stages), lowered);
    }
}

TEST(MemoryLadder, TheLastGroupTakesTheRest)
{
    EXPECT_EQ(ShareAmongGroups(3, 2), (std::vector{1, 2}));
    // 11 over 4 gives 2 each, and the last group adds the remainder of 3 to make 5.
    EXPECT_EQ(ShareAmongGroups(11, 4), (std::vector{2, 2, 2, 5}));
}
} // namespace
} // namespace tov::memory
