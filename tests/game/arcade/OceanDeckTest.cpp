/*
 * Checks that DealDeck deals its groups in rounds, one card of each colour at a time, and loses no
 * card when groups are uneven or empty.
 */
#include "game/minigames/devov_ivavo/OceanDeck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::ocean
{
namespace
{
TEST(OceanDeck, ColoursTakeTurnsAndNothingIsLeftOut)
{
    const std::vector<std::string> even = DealDeck({{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}});
    ASSERT_EQ(even.size(), 6);
    EXPECT_THAT((std::vector{even[0][0], even[1][0], even[2][0]}), testing::UnorderedElementsAre('a', 'b', 'c'));
    // Which colour leads is left open, but the second round must repeat the order of the first.
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ(even[index][0], even[index + 3][0]);

    EXPECT_THAT(DealDeck({{"a1", "a2", "a3"}, {}, {"c1"}}), testing::UnorderedElementsAre("a1", "a2", "a3", "c1"));
    EXPECT_THAT(DealDeck({{}, {}}), testing::IsEmpty());
}
} // namespace
} // namespace tov::ocean
