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

// A failure that escapes a frame is told to whoever runs the monkey, which then starts the game anew and goes on.
TEST(Monkey, TellsOfAFailureAndOfTheGameThatItStartsAnew)
{
    std::vector<std::string> heard;
    bool hasFailed = false;
    Monkey monkey(
        {.seed = 5,
         .inputs = 20,
         .calm = true,
         .turn = [&]() -> bool {
             if (!std::exchange(hasFailed, true))
                 throw std::runtime_error("A turn that fails");
             return false;
         },
         .faulted = [&](const std::string& kind, const std::string& detail) { heard.push_back(kind + ": " + detail); },
         .startedAgain = [&] { heard.push_back("started again"); }});
    const Monkey::Figures figures = monkey.Run();
    EXPECT_EQ(figures.crashes, 1);
    EXPECT_THAT(heard, testing::ElementsAre(testing::StartsWith("crash: A turn that fails in "), "started again"));
    EXPECT_GT(figures.inputs, 0);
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
