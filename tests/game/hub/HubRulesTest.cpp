/*
 * Checks the hub's rules for level difficulties and for the journey: its ids, ranking, countdown,
 * reward tiers and map pages. Each test feeds fixed values to a function or a parsed journey and
 * compares the result, so nothing has to be running. The cases sit mostly at the borders, where
 * one rule hands over to the next.
 */
#include "game/hub/VezivuvGameInfos.h"
#include "game/hub/journey/VezivuvJourney.h"
#include "game/hub/journey/VezivuvJourneyMap.h"
#include "game/hub/journey/VezivuvJourneyReward.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{
TEST(SoloDifficulty, CountsEachLevelAmongThoseOfItsKind)
{
    using enum VezivuvChallengeDifficulty;
    // Level 16 is the 14th normal one, because 10 and 15 are of other kinds. Level 30 would suit
    // both special kinds and goes to Hard, so 45 is only the second VeryHard level.
    const std::tuple<int, VezivuvChallengeDifficulty, int> cases[] = {
        {1, Normal, 1},   {9, Normal, 9}, {10, Hard, 1},     {11, Normal, 10}, {15, VeryHard, 1},
        {16, Normal, 14}, {30, Hard, 3},  {45, VeryHard, 2}, {60, Hard, 6}};
    VezivuvGameInfos game;
    for (const auto& [level, difficulty, place] : cases)
    {
        EXPECT_EQ(game.DifficultyOf(level), difficulty) << level;
        EXPECT_EQ(game.DifficultyLevelOf(level), place) << level;
    }

    // A frequency of 0 means there are no hard levels: 30 falls to VeryHard, and 10 becomes the
    // tenth normal level.
    game.HardLevelFrequency = 0;
    EXPECT_EQ(game.DifficultyOf(30), VeryHard);
    EXPECT_EQ(game.DifficultyLevelOf(10), 10);
}

TEST(JourneyId, IsTwoKeysAndNothingElse)
{
    // One underscore must part two keys that are not empty. Slashes, dots, #, $, brackets and line
    // breaks are refused.
    EXPECT_EQ(JourneyId::Parse("12_g3").value().group, "g3");
    for (const char* text : {"", "12", "_g3", "12_", "1_2_3", "1/2_g", "1_g.html", "a#_b", "$a_b", "a_[b]", "1_g\n"})
        EXPECT_FALSE(JourneyId::Parse(text)) << text;
}

TEST(Journey, RanksByStepAndSharesTies)
{
    const Value group = Value::Parse(R"({"a": {"currentStep": 4}, "b": {"currentStep": 9}, "c": {"currentStep": 1},
                                        "me": {"currentStep": 4, "usedCheckPoints": {"5": true, "25": true}}})");
    const Value date = Value::Map{{"end", 5'000'000'000}};
    // A player who is not in the group gets no journey at all.
    EXPECT_FALSE(VezivuvJourney::Read({"1", "g1"}, group, date, "stranger"));

    const auto journey = VezivuvJourney::Read({"1", "g1"}, group, date, "me");
    // This time does not fit in 32 bits.
    EXPECT_EQ(journey->JourneyDate.End, 5'000'000'000);
    // The checkpoints are text keys but come in the order of numbers; as text, "25" would precede
    // "5".
    EXPECT_THAT(journey->GetMyParticipant().UsedCheckPoints, testing::ElementsAre(5, 25));
    // An id that is already taken is refused.
    EXPECT_FALSE(journey->AddParticipant("a", {}));
    std::vector<std::string> ranking;
    for (const auto& [participant, rank] : journey->GetLeaderboard())
        ranking.push_back(fmt::format("{} {}", rank, participant->Id));
    // The two players at step 4 share rank 2, and the next one is fourth, not third.
    EXPECT_THAT(ranking, testing::ElementsAre("1 b", "2 a", "2 me", "4 c"));
}

TEST(Journey, ShowsTheTwoLargestUnitsOfTheTimeLeft)
{
    // The letter names the smaller of the two units shown, and the rest is cut off, not rounded.
    // 193200 seconds are 2 days, 5 hours and 40 minutes, shown as 02:05h.
    const std::pair<int, const char*> cases[] = {{0, "00:00s"},     {3599, "59:59s"},  {3600, "01:00m"},
                                                 {86399, "23:59m"}, {86400, "01:00h"}, {193200, "02:05h"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(VezivuvJourneyTimer::GetFormatedStringFromTimeSpan(seconds * 1000LL), text);
}

TEST(Journey, PaysRanksByTier)
{
    // Ranks 7 and 20 share tier 6, and 21 begins the next tier.
    for (const auto& [rank, tier] : {std::pair{1, 0}, {6, 5}, {7, 6}, {20, 6}, {21, 7}})
        EXPECT_EQ(RewardByRank::TierOf(rank), tier) << rank;
}

TEST(Journey, DressesItsPagesInTurn)
{
    // The lands repeat after six pages: page 6 looks like page 0, 9 like 3 and 14 like 2. The
    // frames do not repeat but rise with the page and stay at gold.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "meadow", ""},      {1, "forest", ""},       {2, "dunes", "start"}, {3, "forest", "bronze"},
        {5, "dunes", "bronze"}, {6, "meadow", "silver"}, {9, "forest", "gold"}, {14, "dunes", "gold"}};
    for (const auto& [page, land, frame] : cases)
    {
        EXPECT_EQ(VezivuvJourneyMap::BackgroundOf(page), std::string("journey/map_") + land) << page;
        EXPECT_EQ(VezivuvJourneyMap::FrameOf(page), *frame ? std::string("journey/frame_") + frame : "") << page;
    }
}
} // namespace
} // namespace tov
