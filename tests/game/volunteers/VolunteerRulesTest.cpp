/*
 * Pins down the rules of the volunteer feature by calling its helper types directly, with small
 * hand-made inputs and no game running. The timer test reads the server clock once and places its
 * start and end times around that moment, while the other tests use fixed tables of inputs and
 * expected results. Failed template lookups also log an error, so that test announces each message
 * to the log judge before causing it.
 */
#include "game/app/data/ClockManager.h"
#include "game/volunteers/centers/VolunteersCenterData.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/timer/Timer.h"
#include "main/TestLog.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
using EcologicalType = EnumManager::EcologicalType;

TEST(VolunteerTimer, EndsOnceAndRunsOnWhenItsListenerStartsItAgain)
{
    const std::int64_t now = ClockManager::GetUnixTimeWithServerOffset();
    int ends = 0;
    Timer again;
    again.Initialize(now - 10'000, now - 5'000, 5);
    // The listener runs inside the remaining-time call, so a restart made there already shows in
    // that same call's result: 60 seconds, not 0. Start and end are in milliseconds, the last
    // argument in seconds.
    again.OnTimerEnd.Add(again, [&] {
        ++ends;
        again.Initialize(now, now + 60'000, 60);
    });
    EXPECT_EQ(again.GetRemaingTimeAndCheckIfEnded(), 60);
    EXPECT_TRUE(again.IsTimerRunning());
    EXPECT_FALSE(again.IsTimerEnded());

    Timer once;
    once.Initialize(now - 10'000, now - 5'000, 5);
    once.OnTimerEnd.Add(once, [&] { ++ends; });
    once.GetRemaingTimeAndCheckIfEnded();
    // A second query after the end must not raise the event again: one end from each timer makes
    // 2.
    once.GetRemaingTimeAndCheckIfEnded();
    EXPECT_FALSE(once.IsTimerRunning());
    EXPECT_EQ(ends, 2);
}

TEST(VolunteerTaskDuration, WritesEveryUnitFromTheLargest)
{
    // Smaller units keep two digits, and hours are not turned into days: 3725 is 3600 + 120 + 5,
    // and 90000 stays at 25 hours. Zero still writes its seconds.
    const std::pair<int, const char*> cases[] = {{45, "45s"},         {90, "01m30s"},       {3600, "01h00m00s"},
                                                 {3725, "01h02m05s"}, {90000, "25h00m00s"}, {0, "00s"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Timer::DurationText(seconds), text) << seconds;
}

TEST(VolunteerCenterLevels, OneLevelAGainAndXpCappedAtTheLastThreshold)
{
    const VolunteersCenterData::Levels levels{{100, 250}};
    EXPECT_EQ(levels.LastLevel(), 3);
    EXPECT_EQ(levels.XpRequiredByLevel(2, 2), 250);
    EXPECT_EQ(levels.XpRequiredByLevel(1, 2), 100);
    EXPECT_EQ(levels.XpRequiredByLevel(2, 3), 1) << "at the last level";
    EXPECT_EQ(levels.Capped(300), 250);
    EXPECT_EQ(levels.Capped(90), 90);

    // XP is a running total, compared with the threshold of the level itself: 120 is past 100 but
    // does not complete level 2, which needs 250. Level 3 has no threshold left to reach.
    const struct
    {
        int level, xp;
        bool reaches;
    } cases[] = {{1, 99, false}, {1, 100, true}, {1, 250, true}, {2, 120, false}, {2, 250, true}, {3, 250, false}};
    for (const auto& [level, xp, reaches] : cases)
        EXPECT_EQ(levels.Reaches(level, xp), reaches) << level << " " << xp;

    // Without thresholds there is just level 1, whose requirement reads 1, yet even 1000 XP does
    // not complete it.
    const VolunteersCenterData::Levels none{};
    EXPECT_EQ(none.LastLevel(), 1);
    EXPECT_EQ(none.XpRequiredByLevel(1, 1), 1);
    EXPECT_FALSE(none.Reaches(1, 1000));
}

TEST(VolunteerTaskKeys, TheirLastThreeDigitsNumberTheTasks)
{
    // The number counts from one and the index from zero, so 012 gives 11. What precedes the
    // digits is free, but a key shorter than three characters or with a letter among the last
    // three has no index.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"task_001", 0}, {"task_012", 11}, {"x100", 99}, {"task_01a", std::nullopt}, {"01", std::nullopt}};
    for (const auto& [key, index] : cases)
        EXPECT_EQ(VolunteersTaskData::IndexOfKey(key), index) << key;
}

TEST(VolunteerTypes, NameTheirTasksAndTheirCatalogueItems)
{
    const struct
    {
        EcologicalType type;
        const char *prefix, *biotope;
    } cases[] = {{EcologicalType::abeilles, "abe", "her"},
                 {EcologicalType::animaux, "ani", "nes"},
                 {EcologicalType::dechets, "dec", "rie"},
                 {EcologicalType::reforestation, "ref", "ret"},
                 {EcologicalType::None, "None", "None"}};
    for (const auto& [type, prefix, biotope] : cases)
    {
        EXPECT_EQ(LumoVolunteersDatabase::GetPrefixByType(type), prefix);
        EXPECT_EQ(LumoVolunteersDatabase::GetPrefixBiotopeByType(type), biotope);
    }
}

TEST(VolunteerTemplate, PathsLeadToPresentValuesOrAreLogged)
{
    const Value tree = Value::Parse(R"({"Tasks": {"task_001": {"duration": 30}}, "version": 2})");
    Value found;
    EXPECT_TRUE(LumoVolunteersDatabase::TryGetValueAtPath("Tasks/task_001/duration", tree, found));
    EXPECT_EQ(found, 30);

    test::ExpectError("Path seams to not work at last line : Centers");
    EXPECT_FALSE(LumoVolunteersDatabase::TryGetValueAtPath("Centers", tree, found));
    // A failed lookup overwrites the result, so the 30 found earlier does not linger.
    EXPECT_TRUE(found.IsNull());
    // Here the path breaks before its last part, because the version is a number and cannot be
    // entered. The message then names the part where the walk stopped.
    test::ExpectError("Path seams to not work before last line : version");
    EXPECT_FALSE(LumoVolunteersDatabase::TryGetValueAtPath("version/count", tree, found));
}
} // namespace
} // namespace tov
