/*
 * Checks when reward pages open, in which order, and when what they show reaches the stored record
 * and the counters. A call to DisplayRewardPages opens a page or queues it; tapping through the
 * page grants its content, and the counters catch up afterwards, so tests read the record at once
 * but wait before reading a counter. Server failures, a callback that throws and the arena scene
 * are used to disturb that path.
 */
#include "game/player/Wallet.h"
#include "game/services/App_Broadcast.h"
#include "play/player/PlayerPlay.h"

namespace tov
{
using PageType = Missions_Rewards::ERewardPageType;

TEST_F(PlayerPlay, AChestIsGrantedOnlyWhenItIsClosed)
{
    StartOnIsland({{"level", 1}, {"seeds/count", 10}, {"stars/count", 2}});
    int callbacks = 0;
    // Amounts may be text or numbers. The props are a comma-separated list in which the empty
    // entry is passed over and the repeated one counts twice, hence two owned at the end.
    Rewards().DisplayRewardPages("p_rewards_context_mission", [&] { ++callbacks; },
                                 {{"seeds", "25"},
                                  {"tickets", 1},
                                  {"xp", 4},
                                  {"orbRare", 1},
                                  {"orbCommune", 2},
                                  {"props", "ge_age_Fontaine,,ge_age_Fontaine"}});
    Wait(0.55);
    Screenshot("player/chest-opening");
    TapAt(PointOf(*Find("ChestPage/Chest")));
    Wait(1.6);
    Screenshot("player/chest");
    EXPECT_EQ(TextOf("ChestPage/seeds/Count"), "x25");
    EXPECT_EQ(TextOf("ChestPage/tickets/Count"), "x1");
    EXPECT_EQ(TextOf("ChestPage/orbCommune/Name"), "Common orb");
    // The page already shows x25, but the record must still hold the old 10 until the page is
    // closed.
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);

    TapThrough("ChestPage");
    WaitForCounters();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Shown("Seeds"), "35");
    EXPECT_EQ(ReadPlayer("stars/count"), 3);
    EXPECT_EQ(ReadPlayer("progression"), 4);
    EXPECT_EQ(ReadRecord("ge_age_Fontaine")["owned"], 2);
    EXPECT_EQ(TimesPlayed("RewardLong"), 1);
}

TEST_F(PlayerPlay, ARewardThatTheServerRefusesIsStoredOnceItTakesItAgain)
{
    StartOnIsland({{"seeds/count", 10}, {"stars/count", 2}});
    // Only the seeds are refused, which shows that one reward's failure does not hold back the
    // tickets of the same page.
    Server().FailWrites(PlayerPath("seeds"));
    Rewards().DisplayRewardPages("p_rewards_context_mission", {}, {{"seeds", 25}, {"tickets", 1}});
    TapThrough("ChestPage");
    // Two retry intervals leave room for a retry that fails as well, so the reward has to outlast
    // more than the first attempt.
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    EXPECT_EQ(ReadPlayer("stars/count"), 3);

    Server().ClearFailures();
    Wait(2 * wallet::Ledger::RetrySeconds);
    EXPECT_EQ(ReadPlayer("seeds/count"), 35);
    // The later retry pays only what was still missing: seeds go from 10 to 35, and the ticket is
    // not granted a second time.
    EXPECT_EQ(ReadPlayer("stars/count"), 3);
    EXPECT_EQ(wallet::Ledger::Kept(PlayerId()).Size(), 0u);
}

TEST_F(PlayerPlay, AnImmediatePageWaitsForTheOpenOneAndPassesTheQueue)
{
    StartOnIsland({{"seeds/count", 0}});
    int treasures = 0;
    App_Broadcast::OnTreasureClaimed.Add(*this, [&] { ++treasures; });
    test::ExpectError("Error in reward : end reward callback");

    Rewards().DisplayRewardPages("", {}, {{"seeds", 2}, {"tickets", "many"}});
    // This page shows 500 seeds but adds none to the record, so the total is still 32 after it
    // closes.
    Rewards().DisplayRewardPages("p_full_impact", {}, {{"seeds", 500}}, PageType::General, {}, 0, true);
    // The last argument makes this page immediate: it opens after the one on screen but before the
    // 500 that were queued earlier. Its callback throws, which must neither cost the player the 30
    // seeds nor stop the queue.
    Rewards().DisplayRewardPages(
        Missions_Rewards::CheckpointContext, [] { throw std::runtime_error("broken"); }, {{"seeds", 30}},
        PageType::General, {}, 0, false, true);
    for (const auto& [shown, total] : {std::pair{"x2", 2}, {"x30", 32}, {"x500", 32}})
    {
        WaitFor("ChestPage/TapToContinue");
        EXPECT_EQ(TextOf("ChestPage/seeds/Count"), shown);
        Tap("ChestPage/Continue");
        Step(2);
        EXPECT_EQ(ReadPlayer("seeds/count"), total);
    }
    WaitForCounters();
    EXPECT_EQ(treasures, 1);
    EXPECT_EQ(Shown("Seeds"), "32");
    EXPECT_FALSE(IsPageBusy());
}

TEST_F(PlayerPlay, InTheArenaOnlyImmediatePagesOpen)
{
    StartOnIsland({{"seeds/count", 0}});
    // An empty scene of that name is all that the pages look at.
    World::Get().RegisterScene(scenes::Arena, [](Object&) {});
    Await(World::Get().LoadScene(scenes::Arena));

    Counters().ToggleCountersInstant(false);
    // With the counters switched off here, the change is dropped and not kept for later; the 9 is
    // missing from each total below.
    Counters().AddResourceChangeAsync({GainType::SEED, 9});
    EXPECT_FALSE(Counters().IsQueued(GainType::SEED) || Counters().IsOneCounterBusy());
    // This page is not immediate, so it stays queued while the two pages of the loop open and
    // close ahead of it.
    Rewards().DisplayRewardPages("", {}, {{"seeds", 100}});
    for (const int total : {3, 6})
    {
        Rewards().DisplayRewardPages("", {}, {{"seeds", 3}}, PageType::General, {}, 0, false, true);
        TapThrough("ChestPage");
        Wait(3);
        EXPECT_EQ(Shown("Seeds"), std::to_string(total));
        EXPECT_FALSE(IsShown("ChestPage"));
    }

    // Back on the island the waiting page opens by itself: 3 + 3 from the arena and its own 100
    // make 106.
    AppManager::Instance()->ChangeScene(scenes::Island);
    TapThrough("ChestPage");
    WaitForCounters();
    EXPECT_EQ(Shown("Seeds"), "106");
}
} // namespace tov
