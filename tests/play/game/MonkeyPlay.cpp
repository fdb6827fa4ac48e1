#include "play/game/Monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::test
{
namespace
{
// The short form of the benchmark of the same name.
TEST(Monkey, ThousandsOfRandomInputsLeaveTheGameWhole)
{
    Monkey monkey({.seed = 16, .inputs = 3000});
    const Monkey::Figures figures = monkey.Run();
    const std::string faults = testing::PrintToString(figures.faults);
    EXPECT_EQ(figures.crashes, 0) << faults;
    EXPECT_EQ(figures.stuck, 0) << faults;
    EXPECT_EQ(figures.badState, 0) << faults;
    EXPECT_GE(figures.roundTrips, 5) << faults;
    EXPECT_EQ(figures.noWayIn, 0) << faults;
    EXPECT_EQ(figures.gamesPlayed.size(), 7) << faults;
}

// The way into each game, as the frames' benchmark takes it: through panels left open over the island and the hub,
// and through the shop's video when the tickets are gone.
TEST(Monkey, ACalmPlayerGetsIntoEachGameInTurn)
{
    for (const int tickets : {10, 0})
    {
        SCOPED_TRACE(fmt::format("with {} tickets", tickets));
        Monkey monkey({.seed = 3, .roundTrips = 7, .calm = true, .tickets = tickets});
        const Monkey::Figures figures = monkey.Run();
        const std::string faults = testing::PrintToString(figures.faults);
        EXPECT_EQ(figures.noWayIn, 0) << faults;
        EXPECT_THAT(figures.gamesPlayed, testing::Each(testing::Pair(testing::_, 1))) << faults;
        EXPECT_EQ(figures.gamesPlayed.size(), 7) << faults;
    }
}
} // namespace
} // namespace tov::test
