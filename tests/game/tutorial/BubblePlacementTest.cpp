/*
 * Tests ClearHeight, which looks for a height where a bubble covers no words and stays on the
 * screen, using plain boxes without a running game. A case gives a wished height, the boxes to
 * avoid and the height expected, or none.
 */
#include "game/tutorial/prompts/BubblePlacement.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
// A bubble 100 high and 200 wide about its height, on a screen from -500 to 500.
constexpr Box2 Bubble{{-100, -50}, {100, 50}};
// The limits are for the bubble's middle: 500 less half its height of 100.
constexpr float Low = -450;
constexpr float High = 450;

Box2 Band(float bottom, float top, float left = -300, float right = 300)
{
    return {{left, bottom}, {right, top}};
}

TEST(BubblePlacement, TheBubbleTakesTheNearestClearHeightWithinTheScreen)
{
    struct Case
    {
        const char* what;
        float wanted;
        std::vector<Box2> words;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"nothing in the way", 120, {}, 120},
        {"words beside, not under it", 0, {Band(-40, 40, 150, 300)}, 0},
        {"a card under it goes up over it", -300, {Band(-440, -200)}, -148},
        {"a card above it sends it down", 300, {Band(240, 400)}, 188},
        {"between two cards, in the gap", 0, {Band(-300, -60), Band(60, 300)}, 0},
        {"a gap too narrow for it is passed", 0, {Band(-300, -40), Band(40, 300)}, 352},
        {"a wish off the screen is brought onto it", 900, {}, High},
        {"at the edge, it goes the only way left", High, {Band(380, 500)}, 330},
    };
    // Where cards push the bubble away, the results lie on steps of 8 from the wish. From -300,
    // nineteen steps up give -148, where the bubble's lower edge at -198 is the first to clear the
    // card's top at -200.
    for (const Case& test : cases)
        EXPECT_EQ(ClearHeight(Bubble, test.wanted, Low, High, test.words, 8), test.expected) << test.what;
}

TEST(BubblePlacement, WithNoClearHeightThereIsNone)
{
    // Two cards fill the screen but for a band narrower than the bubble.
    EXPECT_FALSE(ClearHeight(Bubble, 400, Low, High, {Band(-500, -40), Band(40, 500)}, 8));
    EXPECT_FALSE(ClearHeight(Bubble, 100, 40, -40, {}, 8)) << "a screen shorter than the bubble";
}
} // namespace
} // namespace tov
