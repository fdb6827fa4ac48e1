#include "play/game/Kills.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::test
{
namespace
{
void ExpectNothingLost(const KillFigures& figures, int kills)
{
    const std::string faults = testing::PrintToString(figures.faults);
    EXPECT_EQ(figures.kills, kills) << faults;
    EXPECT_EQ(figures.lost, 0) << faults;
    EXPECT_EQ(figures.doubled, 0) << faults;
    EXPECT_EQ(figures.stuck, 0) << faults;
    EXPECT_EQ(figures.errorLines, 0) << faults;
    EXPECT_GT(figures.spendingTaps, 0) << faults;
}

// The short form of the benchmark of the same name.
TEST(Kills, AGameKilledAtRandomMomentsLosesAndDoublesNothing)
{
    ExpectNothingLost(KillRepeatedly({.seed = 2, .kills = 4}), 4);
}

// While the seeds of a gift fly to the cause.
TEST(Kills, AGameKilledRightAfterAGiftKeepsItWhole)
{
    ExpectNothingLost(KillRepeatedly({.seed = 3, .kills = 5, .after = "ImpactPanel/Give"}), 5);
}
} // namespace
} // namespace tov::test
