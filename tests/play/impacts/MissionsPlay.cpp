/*
 * Plays the mission board through whole days and restarts, checking both what the screen shows and
 * what is stored for the player. Progress enters under a tracker name, through real play or
 * Missions_Tracker::AddTrackerToQueue, and moves the missions that count that name. A full mission
 * is then claimed, its reward page closed, and its tracker and payment read back with ReadPlayer.
 * Mission data and the player's record are written before Launch, and a Restart then shows what
 * was really stored. Several tests refuse or hold back a write to show that a reward and its
 * claimed mark go together.
 */
#include "core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "play/impacts/ProgressPlay.h"

namespace tov
{
namespace
{
// Builds one mission record in the form the tests write under Missions/Items. Each claim pays 7
// seeds, which is where the expected balances come from. For a recurrent mission the increment
// raises the target of the next iteration: target 1 with increment 2 asks for 3 the second time,
// while the default 0 keeps the target as it was.
Value Mission(const char* type, const char* tracker, int target, int increment = 0)
{
    return Value::Map{{"type", type},           {"tracker", tracker}, {"objectif", target}, {"operator", "sum"},
                      {"increment", increment}, {"props", ""},        {"seeds", 7},         {"level", 1}};
}

std::vector<std::string> Dailies()
{
    // The ids are copied out in the order of the creator's trackers, so a list taken before a
    // Restart can still be compared with one taken after it.
    std::vector<std::string> ids;
    for (const auto& tracker : Missions_Manager::Instance()->Creator()->Trackers())
        if (tracker->MissionRef->IsDaily())
            ids.push_back(tracker->MissionId);
    return ids;
}
} // namespace

TEST_F(ProgressPlay, AnAchievementIsClaimedOnceAndARecurrentMissionGrows)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}, {"inventory/orbes/a", OrbRecord("Commune")}});
    // The type decides how a mission behaves, not its id: daily_2 is an achievement here and
    // leaves the list once claimed. Opening one orb fills both daily_2 and series_2, though they
    // listen to different tracker names. The type given to feat_4 is not accepted, so that mission
    // alone is skipped and the other three still load.
    Write(Data("Missions/Items"), Value::Map{{"daily_2", Mission("achievement", "open_orb", 1)},
                                             {"series_2", Mission("recurrent", "O_Orb", 1, 2)},
                                             {"feat_3", Mission("achievement", "P_deco", 5)},
                                             {"feat_4", Mission("weekly", "P_deco", 5)}});
    test::ExpectError("Skipping the broken mission feat_4");
    Launch();
    WaitForIsland();
    Tap("OrbsButton");
    Tap("Commune/Pay");
    RevealOrb();
    Tap("OrbScene/Back");
    EXPECT_EQ(ReadPlayer("missions/trackers/series_2/currentObjectif"), 1);
    EXPECT_EQ(TextOf("MissionsButton/Badge"), "2");
    // Taken after the orb is opened, because its loot may hold seeds too. The two claims below
    // then add 2 x 7 = 14 to this figure.
    const int seeds = ReadPlayer("seeds/count").AsInt();

    TapItem("ge_age_Tableau_Missions");
    WaitFor("EndOfDaily/ClaimChest");
    Screenshot("impacts/missions-newcomer");
    Tap("AchievementsTab");
    Wait(3);
    EXPECT_FALSE(CanPress("feat_3/Claim"));
    Tap("daily_2/Claim");
    TakeReward();
    EXPECT_EQ(Find("List/daily_2"), nullptr);
    Tap("series_2/Claim");
    TakeReward();
    // The second iteration starts from nothing, and its target is 1 + 2 = 3.
    EXPECT_EQ(TextOf("series_2/Progress"), "0 / 3");
    EXPECT_EQ(ReadPlayer("seeds/count"), seeds + 14);

    Quit();
    // With the broken record gone, the second launch has no error to expect.
    Write(Data("Missions/Items/feat_4"), nullptr);
    Launch();
    WaitForIsland();
    Tap("MissionsButton");
    Tap("AchievementsTab");
    EXPECT_EQ(TextOf("series_2/Description"), text::Replace(Translate("m_series_2"), "{objective}", "3"));
    EXPECT_EQ(TextOf("series_2/Reward"), "+ 2xp");
    EXPECT_EQ(Find("List/daily_2"), nullptr);
}

TEST_F(ProgressPlay, FourDailiesLeadToAChestOnceADay)
{
    StartOnIsland({{"level", 18}, {"progression", 1650}});
    const std::vector<std::string> dailies = Dailies();
    ASSERT_EQ(dailies.size(), 4u);
    // Reports progress to the tracker name behind the mission, not to the mission itself, so other
    // missions that count the same name may move as well. The amount of 999 is meant to exceed
    // what a daily asks for.
    const auto complete = [](const std::string& id) {
        Missions_Tracker::AddTrackerToQueue(
            Missions_Manager::Instance()->Creator()->FindTracker(id)->MissionRef->Tracker, 999);
    };
    complete(dailies[0]);
    Missions_Tracker::AddTrackerToQueue("G_donation", 12);
    Tap("MissionsButton");
    Wait(1);
    EXPECT_THAT(TextOf("Running/Time"), testing::MatchesRegex("[0-2][0-9]h[0-5][0-9]m[0-5][0-9]s"));
    Screenshot("impacts/missions-daily");
    Tap("AchievementsTab");
    Wait(1.5);
    Screenshot("impacts/missions-achievements");
    Tap("DailyTab");

    // The first daily is already full when the loop reaches it, and reporting more progress leaves
    // it claimable. After its claim the others are still running, so the time left in the day must
    // still be shown. The chest is waited for only once all four are claimed.
    for (const std::string& id : dailies)
    {
        complete(id);
        Tap(id + "/Claim");
        TakeReward();
        if (id == dailies[0])
        {
            EXPECT_THAT(TextOf("Running/Time"), testing::MatchesRegex("[0-2][0-9]h[0-5][0-9]m[0-5][0-9]s"));
            Screenshot("impacts/missions-after-claim");
        }
    }
    WaitFor("ClaimChest");
    Wait(0.5);
    Screenshot("impacts/missions-chest");
    Tap("ClaimChest");
    WaitFor("ChestPage/TapToContinue");
    EXPECT_EQ(TextOf("ChestPage/orbRare/Name"), "Rare orb");
    EXPECT_EQ(TextOf("ChestPage/orbRare/Count"), "x1");
    Screenshot("impacts/missions-chest-reward");
    TakeReward();
    Wait(1.5);
    EXPECT_THAT(TextOf("EndOfDaily/Countdown/Time"), testing::MatchesRegex("[0-2][0-9]h[0-5][0-9]m[0-5][0-9]s"));
    Screenshot("impacts/missions-claimed");
    // This has to be an ASSERT: the next line dereferences the first child, which an empty
    // inventory does not have.
    ASSERT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Children().begin()->second["orbeId"], "Rare");

    Restart();
    // A restart on the same day must keep the same four missions. Their order is left free.
    EXPECT_THAT(Dailies(), testing::UnorderedElementsAreArray(dailies));
    Tap("MissionsButton");
    Wait(3);
    EXPECT_TRUE(IsShown("EndOfDaily"));
    EXPECT_FALSE(IsShown("ClaimChest"));
    EXPECT_THAT(TextOf("EndOfDaily/Countdown/Time"), testing::MatchesRegex("[0-2][0-9]h[0-5][0-9]m[0-5][0-9]s"));
    Screenshot("impacts/missions-claimed-later");

    // The argument is in seconds, so the game comes back a full day later. Four missions must be
    // running again, and the first must have no progress left from the day before.
    Restart(24 * 3600);
    EXPECT_EQ(Missions_Manager::Instance()->Creator()->GetRunningMissionsCountWithFilter("daily"), 4);
    EXPECT_EQ(Missions_Manager::Instance()->Creator()->FindTracker(Dailies()[0])->CurrentObjectif, 0);
}

// A chest whose claim the backend refuses gives no orb either, and is offered again: it gives one orb in all.
TEST_F(ProgressPlay, TheDailyChestGivesItsOrbOnlyInTheWriteThatMarksItClaimed)
{
    // At this level the chest is waiting without a mission having been claimed, which lets the
    // test go straight to it.
    StartOnIsland({{"level", 2}});
    // Only the claimed mark is refused, not the inventory. The orb must stay out all the same,
    // which holds only if both travel in one write.
    Server().FailWrites(PlayerPath("missions/reward"));
    test::ExpectError("The reward could not be granted");
    Tap("MissionsButton");
    WaitFor("ClaimChest");
    Tap("ClaimChest");
    TakeReward();
    Wait(1.5);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 0u);
    Server().ClearFailures();

    Restart();
    Tap("MissionsButton");
    WaitFor("ClaimChest");
    Tap("ClaimChest");
    TakeReward();
    Wait(1.5);
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
    // One more start on the same day shows that the claim was stored, not just hidden on screen.
    Restart();
    Tap("MissionsButton");
    Wait(3);
    EXPECT_FALSE(IsShown("ClaimChest"));
    EXPECT_EQ(ReadPlayer("inventory/orbes").Size(), 1u);
}

// A claim whose write the backend refuses pays nothing, and one left on its page when the game stops neither pays
// nor counts: either way the mission is offered again at the next start, and pays once.
TEST_F(ProgressPlay, AMissionPaysOnlyInTheWriteThatMarksItClaimed)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}});
    Write(Data("Missions/Items"), Value::Map{{"feat_3", Mission("achievement", "P_deco", 5)}});
    Launch();
    WaitForIsland();
    // Fills feat_3 with exactly its target of 5 and taps its claim, leaving the reward page open.
    // The button is waited for because the reported progress does not have to show at once. The
    // helper is used again after each restart, where the extra 5 must not turn into a second
    // payment.
    const auto claim = [this] {
        Missions_Tracker::AddTrackerToQueue("P_deco", 5);
        Tap("MissionsButton");
        Tap("AchievementsTab");
        WaitUntil([this] { return CanPress("feat_3/Claim"); }, "the mission can be claimed");
        Tap("feat_3/Claim");
    };
    claim();
    // The refusal begins only after the tap on Claim, since the write under test is sent when the
    // reward page closes. Set earlier, it would also stop the tracker's progress from being
    // stored.
    Server().FailWrites(PlayerPath("missions/trackers/feat_3"));
    test::ExpectError("The reward could not be granted");
    TakeReward();
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    Server().ClearFailures();

    Restart();
    claim();
    WaitFor("ChestPage/TapToContinue");
    // The game stops while the page is still open, before the claim is written, so the balance
    // must still be 0.
    Restart();
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    claim();
    TakeReward();
    // Of three claims only this one was stored, so the balance is 7 and not 14 or 21.
    EXPECT_EQ(ReadPlayer("seeds/count"), 7);
    EXPECT_FALSE(ReadPlayer("missions/trackers/feat_3/isRunning").AsBool());

    Restart();
    Tap("MissionsButton");
    Tap("AchievementsTab");
    Wait(3);
    EXPECT_EQ(Find("List/feat_3"), nullptr);
    EXPECT_EQ(ReadPlayer("seeds/count"), 7);
}

// What the player does while a claim's write is under way counts for neither iteration: the claimed one is full, and
// the next starts from nothing once the claim is stored.
TEST_F(ProgressPlay, ProgressReportedWhileAClaimIsStoredDoesNotFillTheNextIteration)
{
    PreparePlayer({{"level", 1}, {"seeds/count", 0}});
    // No increment is given, so the next iteration also asks for 5. Progress of 5 that leaked into
    // it would fill it completely and be plain to see.
    Write(Data("Missions/Items"), Value::Map{{"series_9", Mission("recurrent", "P_deco", 5)}});
    Launch();
    WaitForIsland();
    Missions_Tracker::AddTrackerToQueue("P_deco", 5);
    Tap("MissionsButton");
    Tap("AchievementsTab");
    WaitUntil([this] { return CanPress("series_9/Claim"); }, "the mission can be claimed");
    Tap("series_9/Claim");
    WaitFor("ChestPage/TapToContinue");
    // Being offline keeps the claim's write pending once Continue is tapped. The second report of
    // 5 falls into that gap, and going online again lets the write finish.
    Server().SetOnline(false);
    Tap("ChestPage/Continue");
    Wait(0.5);
    Missions_Tracker::AddTrackerToQueue("P_deco", 5);
    Server().SetOnline(true);
    WaitUntil([] { return !RewardScreenManager::Instance()->IsBusyOrIsRewardQueued(); }, "the page has closed");
    Wait(0.5);
    EXPECT_EQ(ReadPlayer("seeds/count"), 7);
    EXPECT_EQ(ReadPlayer("missions/trackers/series_9/iteration"), 1);
    EXPECT_EQ(ReadPlayer("missions/trackers/series_9/currentObjectif"), 0);
}

TEST_F(ProgressPlay, ANewcomersDailyChestShowsWhenTheNextOneComes)
{
    StartOnIsland({{"level", 2}});
    Tap("MissionsButton");
    WaitFor("ClaimChest");
    // While today's chest waits, there is no next one to wait for.
    EXPECT_FALSE(IsShown("EndOfDaily/Countdown"));
    Tap("ClaimChest");
    TakeReward();
    Wait(1.5);
    EXPECT_TRUE(IsShown("EndOfDaily/Countdown"));
    EXPECT_EQ(TextOf("EndOfDaily/Countdown/Caption"), "Next chest in");
    EXPECT_THAT(TextOf("EndOfDaily/Countdown/Time"), testing::MatchesRegex("[0-2][0-9]h[0-5][0-9]m[0-5][0-9]s"));
    // The pattern above would also accept a countdown stuck at zero, so that value is ruled out
    // here.
    EXPECT_NE(TextOf("EndOfDaily/Countdown/Time"), "00h00m00s");
    Screenshot("impacts/missions-newcomer-claimed");
}

TEST_F(ProgressPlay, MidnightEndsTheCountdownAndTheNextStartDrawsAnew)
{
    StartOnIsland({{"level", 18}, {"progression", 1650}});
    const std::int64_t day = Missions_Creator::Today();
    const std::string begun = "missions/trackers/" + Dailies().at(0) + "/currentObjectif";
    WritePlayer(begun, 1);
    // Days are counted so that day number times DayMilliseconds gives the day's start on the Unix
    // clock. Four hours before midnight this yields 14,400,000 ms, and the restart skips 14,400 -
    // 15 = 14,385 seconds, leaving about 15 seconds on the countdown.
    const std::int64_t untilMidnight = (day + 1) * Missions_Creator::DayMilliseconds - Clock::UnixMillis();
    Restart(static_cast<double>(untilMidnight / 1000 - 15));
    Tap("MissionsButton");
    Wait(0.5);
    EXPECT_THAT(TextOf("Running/Time"), testing::StartsWith("00h00m"));
    Tap("AchievementsTab");
    EXPECT_FALSE(IsShown("Running/Time"));
    // Nothing is tapped to return to the daily tab: it comes back by itself when the day ends. The
    // countdown then rests at zero, and the old progress is kept because the new draw waits for
    // the next start.
    WaitFor("Running/Time");
    Wait(2);
    EXPECT_EQ(Missions_Creator::Today(), day + 1);
    EXPECT_EQ(TextOf("Running/Time"), "00h00m00s");
    EXPECT_EQ(ReadPlayer(begun), 1);

    // The return to the daily tab happens once. A player who leaves it again after midnight is not
    // pulled back.
    Tap("AchievementsTab");
    Wait(3);
    EXPECT_FALSE(IsShown("Running/Time"));

    Restart();
    EXPECT_EQ(ReadPlayer("missions/lastTimestamp").AsInt64(), day + 1);
    EXPECT_EQ(ReadPlayer(begun).AsInt(), 0);
    EXPECT_EQ(Dailies().size(), 4u);
}

TEST_F(ProgressPlay, TheDashboardPaysItsDailyAndShowsTheNewXp)
{
    // Starting at the lowest XP of level 20 puts the gauge at zero, so after the claim it must
    // read exactly the XP of this one mission over the level's span.
    StartOnIsland({{"level", 20}, {"progression", Read(Data("Levels/20/Xp_min"))}});
    // This is a reference to the tracker, not a copy, so the calls further down read the state it
    // has after the claim.
    const Missions_MissionTracker& daily = *Missions_Manager::Instance()->Creator()->FindTracker(Dailies().back());
    Missions_Tracker::AddTrackerToQueue(daily.MissionRef->Tracker, 999);
    Tap("DashboardButton");
    EXPECT_EQ(TextOf("Dashboard/Daily/Description"), daily.Description());
    Tap("Dashboard/Daily/Claim");
    TakeReward();
    EXPECT_FALSE(IsShown("Dashboard/Profile"));
    EXPECT_EQ(ReadPlayer(daily.Path() + "/isRunning"), false);

    Wait(3);
    Tap("DashboardButton");
    EXPECT_EQ(TextOf("Dashboard/Level/Gauge/Xp"), fmt::format("{}/{}", daily.XP(), PlayerLevels().DataOf(20).Span()));
    EXPECT_NE(TextOf("Dashboard/Daily/Description"), daily.Description());
}

TEST_F(ProgressPlay, PlacingAnItemMovesTheMissionsThatCountIt)
{
    StartOnIsland({{"level", 18}, {"progression", 1650}, InStock(Fountain, 1)});
    Place(Fountain);
    UseTool("Done");
    Tap("MissionsButton");
    Tap("AchievementsTab");
    Wait(1);
    // Naming the type std::string turns the literals into strings, which the path concatenations
    // in the loop need. Both missions have a target of 5, so one placed item fills 1 / 5 = 0.2 of
    // the bar.
    for (const std::string id : {"feat_3", "series_3"})
    {
        EXPECT_EQ(ReadPlayer("missions/trackers/" + id + "/currentObjectif"), 1) << id;
        EXPECT_FLOAT_EQ(Find(id + "/Progress/Fill")->Require<Image>()._fillAmount, 0.2f) << id;
    }
}

TEST_F(ProgressPlay, GivingSeedsMovesEveryMissionThatCountsThem)
{
    StartOnIsland({{"level", 18}, {"progression", 1650}});
    Tap("ImpactPanel/Give");
    // One gift moves several missions in different ways: series_1 counts the level gained,
    // series_4 and feat_4 count the 5 seeds given, and feat_6 must stay where it was.
    WaitUntil([&] { return ReadPlayer("missions/trackers/series_1/currentObjectif") == 1; },
              "the new level is counted");
    EXPECT_EQ(ReadPlayer("missions/trackers/series_4/currentObjectif"), 5);
    EXPECT_EQ(ReadPlayer("missions/trackers/feat_4/currentObjectif"), 5);
    EXPECT_EQ(ReadPlayer("missions/trackers/feat_6/currentObjectif"), 0);
    Wait(3);
    Tap("MissionsButton");
    Tap("AchievementsTab");
    Tap("series_1/Claim");
    TakeReward();
    EXPECT_EQ(TextOf("series_1/Description"), text::Replace(Translate("m_series_1"), "{level}", "3"));
}

TEST_F(ProgressPlay, AClaimIsStoredWhenItsRowGoesBeforeThePageCloses)
{
    StartOnIsland({{"level", 18}, {"progression", 1650}});
    Missions_Tracker::AddTrackerToQueue("G_Impact_pets", 100);
    Tap("MissionsButton");
    Tap("AchievementsTab");
    Tap("feat_8/Claim");
    // The row that started the claim is destroyed while the reward page is still open. Storing the
    // claim must therefore not depend on the row being alive when the page closes.
    Find("List/feat_8")->DestroyNow();
    TakeReward();
    EXPECT_EQ(ReadPlayer("missions/trackers/feat_8/isRunning"), false);
}
} // namespace tov
