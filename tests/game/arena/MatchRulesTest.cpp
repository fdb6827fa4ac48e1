/*
 * Pins down the plain rules of a match with exact inputs and results, without a scene or a running
 * arena: what an outcome pays, when points earn a flag, which lead ends a tug, and how raw scores
 * and bot names are read.
 */
#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/arena/match/Arena_Progression.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
using enum EndGameOutcome;
using enum VezivuvGameMode;

// A Multi win at player level 3, or with flags that are not gainable, loses its four flags but
// keeps the ticket and the seed.
TEST(MatchRules, RewardsFollowTheModeAndTheOutcome)
{
    // Flags, tickets and seeds.
    const std::pair<MatchResult, std::array<int, 3>> cases[] = {
        {{Solo, WIN}, {2, 0, 1}},
        {{Solo, LOSE, 3}, {0, 0, 0}},
        {{Solo, LOSE, 4}, {0, 1, 0}},
        {{.mode = Solo, .outcome = LOSE, .isFirstGame = true}, {0, 1, 0}},
        {{Challenge, LOSE, 1}, {1, 0, 0}},
        {{Challenge, WIN, 2}, {2, 0, 1}},
        {{.mode = Challenge, .outcome = LOSE, .flagsWon = 1, .isFirstGame = true}, {4, 0, 1}},
        {{.mode = Challenge, .outcome = WIN, .flagsWon = 5, .isFirstGame = true}, {5, 0, 1}},
        {{Multi, WIN}, {4, 1, 1}},
        {{Multi, DRAW}, {2, 0, 1}},
        {{Multi, LOSE}, {1, 0, 0}},
        {{.mode = Multi, .outcome = WIN, .playerLevel = 3}, {0, 1, 1}},
        {{.mode = Multi, .outcome = WIN, .areFlagsGainable = false}, {0, 1, 1}},
    };
    for (const auto& [result, rewards] : cases)
        EXPECT_EQ((std::array{result.RequestFlags(), result.RequestTickets(), result.RequestSeeds()}), rewards)
            << EnumName(result.mode) << " with " << result.flagsWon << " flags";
}

TEST(MatchRules, FlagsFallOneAtATimeAtGrowingSteps)
{
    // The steps are 300, 450 and 675 points, so flags fall at 300, 750 and 1425. A call hands out
    // one flag at most, hence the second Climb(800). At 885 the third step is 135 of 675 done,
    // which is 0.2.
    FlagLadder flags(300, 1.5f);
    EXPECT_FALSE(flags.Climb(299));
    EXPECT_EQ(flags.Floor(), 0);
    EXPECT_TRUE(flags.Climb(800));
    EXPECT_EQ(flags.Floor(), 300);
    EXPECT_TRUE(flags.Climb(800));
    EXPECT_EQ(flags.Floor(), 450);
    EXPECT_FLOAT_EQ(flags.Progress(885), 0.2f);
    EXPECT_FALSE(flags.Climb(1424));
    EXPECT_TRUE(flags.Climb(1425));
}

TEST(MatchRules, ATugIsDecidedAtExactlyTheDecisiveLead)
{
    // Either side may lead: 600 to 100 and 2 to 17 reach the lead exactly, while 101 to 600 is one
    // point short.
    EXPECT_TRUE(IsTugDecided(TugPosition(600, 100, 500)));
    EXPECT_TRUE(IsTugDecided(TugPosition(2, 17, 15)));
    EXPECT_FALSE(IsTugDecided(TugPosition(14, 0, 15)));
    EXPECT_FALSE(IsTugDecided(TugPosition(101, 600, 500)));
}

TEST(MatchRules, WhatAPeerWritesIsReadWithCare)
{
    EXPECT_EQ(ReadScore({}), 0);
    // A fraction rounds to the nearest point. Text, a map or a number beyond the integer range
    // gives no score at all, which is not the same as the 0 of an empty value.
    EXPECT_EQ(ReadScore(12.6), 13);
    for (const Value& bad : {Value("lots"), Value(1e300), Value(Value::Map{{"a", 1}})})
        EXPECT_EQ(ReadScore(bad), std::nullopt);
}

TEST(MatchRules, BlankLinesAreNoBotNames)
{
    EXPECT_EQ(Arena_CharacterBox::ReadNames("Fern\r\n\r\n \nOld Moss\n"),
              (std::vector<std::string>{"Fern", "Old Moss"}));
}
} // namespace
} // namespace tov
