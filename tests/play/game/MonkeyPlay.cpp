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
}
} // namespace
} // namespace tov::test
