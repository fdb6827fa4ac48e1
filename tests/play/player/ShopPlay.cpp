/*
 * Plays the ways in which a player receives something outside a mission: the shop and its videos,
 * gift codes and the daily chest. The tests share one concern, that a reward is paid once and only
 * together with the write that records it, and they provoke trouble with early closing, double
 * taps, refused writes and restarts. A gift code passes through two stages, first redeemed on the
 * shared code record and then owed to the player until the chest is opened. GiftCode::Judge is
 * also tested by itself, without a running game.
 */
#include "play/island/IslandPlaythrough.h"

#include "core/Clock.h"
#include "game/app/ads/AttributionEvents.h"
#include "game/player/gifts/GiftCode.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using Shop = IslandPlaythrough;

TEST_F(Shop, EachWayInOpensItsTabButTheBuildingIsShutInBuildMode)
{
    StartOnIsland();
    for (const auto& [counter, offer] : {std::pair{"Counters/Tickets", "starsOffer"}, {"Counters/Seeds", "seedsOffer"}})
    {
        Tap(counter);
        WaitFor(offer);
        // Leaves the shop on another tab before closing it, so that the next way in has to choose
        // its own tab and cannot just find the last one still open.
        Tap("Shop/energy");
        Tap("Shop/Close");
    }
    TapItem("ge_age_Boutique");
    WaitFor("seedsOffer");
    Tap("Shop/Close");

    Tap("BottomLeft/Build");
    Wait(1);
    TapItem("ge_age_Boutique");
    Wait(1);
    EXPECT_EQ(Spawner().CurrentTile->CollectableId, "ge_age_Boutique");
    // Two counters and one tap on the building make three. The tap in build mode adds none, as it
    // picks the building up as the current tile.
    EXPECT_EQ(CountAnalytics("ShopOpened"), 3);
}

TEST_F(Shop, AVideoPaysOnlyWhenWatchedToItsEnd)
{
    StartOnIsland({{"stars/count", 10}, {"seeds/count", 3}});
    Tap("Counters/Tickets");
    Wait(1.2);
    Screenshot("player/shop");
    Tap("Shop/energy");
    EXPECT_FALSE(IsShown("Shop/Watch"));
    Tap("Shop/seeds");
    Tap("seedsOffer/Watch");
    Wait(3);
    Screenshot("app/ad");
    // Closes the video after about three seconds, before its end, so the seeds must still be 3.
    Tap("HouseAd/Close");
    Wait(1.5);
    EXPECT_EQ(ReadPlayer("seeds/count"), 3);

    Tap("Counters/Tickets");
    Tap("starsOffer/Watch");
    WatchAd();
    Tap("Shop/Thanks/Continue");
    EXPECT_EQ(ReadPlayer("stars/count"), 15);
    EXPECT_EQ(ReadPlayer("Analytics/StarsEarnedCount"), 5);
    const auto sent = platform::Platform::Get().Attribution().Read();
    const auto watched = std::ranges::find(sent, Value(AttributionEvents::RV_watched),
                                           [](const Value& entry) { return entry["token"]; });
    // Stops the test when no entry has the token, as the next line would otherwise dereference the
    // end iterator.
    ASSERT_NE(watched, sent.end());
    EXPECT_GT((*watched)["revenue"].AsDouble(), 0);
}

class Gifts : public Playthrough
{
protected:
    // Needs the gift code window to be open. An empty result only means that no error is showing
    // after 0.3 seconds: the code may have been accepted, or its answer may still be on the way,
    // as when the server is offline.
    std::string Redeem(std::string_view code)
    {
        TypeInto("GiftCodes/Code", code);
        Tap("GiftCodes/Redeem");
        Wait(0.3);
        return Error();
    }
    std::string Error() { return IsShown("GiftCodes/Error") ? TextOf("GiftCodes/Error") : ""; }
};

TEST_F(Gifts, ACodePaysOnceEvenWhenPressedTwice)
{
    StartOnIsland({{"stars/count", 0}});
    // One code record with an unreadable end date is skipped with a logged error, and the other
    // codes go on working.
    Write("Communauté/GiftCodes/BROKEN/EndDate", "soon");
    test::ExpectError("A gift code was skipped");
    Tap("GiftButton");
    EXPECT_EQ(Redeem("winter2025"), Translate("p_gift_err_expi"));
    Screenshot("player/gift-code");

    TypeInto("GiftCodes/Code", "earlybird");
    EXPECT_EQ(Error(), "") << "what was said of the last code goes with the next one typed";
    // While the server is offline no answer can come between the two taps, so the second one meets
    // a request that is still open. Were both to count, the amount would fall below 499.
    Server().SetOnline(false);
    Tap("GiftCodes/Redeem");
    Tap("GiftCodes/Redeem");
    Server().SetOnline(true);
    Tap("GiftCodes/Dialog/Open");
    Wait(3);
    TapAt({270, 200});
    WaitUntil([&] { return ReadPlayer("stars/count") == 10; }, "the chest has paid");
    EXPECT_EQ(Read("Communauté/GiftCodes/EARLYBIRD/Amount"), 499);
    EXPECT_TRUE(Read("Communauté/GiftCodes/EARLYBIRD/RedeemedPlayers").Has(PlayerId()));

    Tap("GiftButton");
    EXPECT_EQ(Redeem("EARLYBIRD"), Translate("p_gift_err_used"));
    // The code is a good one, but its redemption cannot be written, so the player gets the same
    // message as for an unknown code and the cause goes to the log.
    Server().FailWrites("Communauté");
    test::ExpectError("could not be redeemed");
    EXPECT_EQ(Redeem("welcome"), Translate("p_gift_err_inva"));
}

TEST_F(Gifts, ARewardOwedWhenTheGameStopsIsOfferedAgainAndPaidOnce)
{
    StartOnIsland({{"stars/count", 0}});
    Tap("GiftButton");
    EXPECT_EQ(Redeem("welcome"), "");
    WaitFor("GiftCodes/Dialog");
    // The code counts as used before the chest is opened. From here on only the debt in giftsOwed
    // keeps the reward, and the restart relies on it.
    EXPECT_TRUE(Read("Communauté/GiftCodes/WELCOME/RedeemedPlayers").Has(PlayerId()));
    Restart();
    WaitFor("GiftCodes/Dialog");
    Tap("GiftCodes/Dialog/Open");
    Wait(3);
    TapAt({270, 200});
    WaitUntil([&] { return ReadPlayer("stars/count") == 5; }, "the chest has paid");
    // The restart must wait until the debt is gone from the record, or the chest would rightly be
    // offered again.
    WaitUntil([&] { return ReadPlayer("giftsOwed").IsNull(); }, "the reward is no longer owed");
    Restart();
    Wait(2);
    EXPECT_FALSE(IsShown("GiftCodes/Dialog"));
    EXPECT_EQ(ReadPlayer("stars/count"), 5);
}

// Granted in the write that crosses out the debt, or not at all: a restart in between could grant it again.
TEST_F(Gifts, AChestPaysOnlyInTheWriteThatSaysItIsNoLongerOwed)
{
    StartOnIsland({{"stars/count", 0}});
    Tap("GiftButton");
    EXPECT_EQ(Redeem("welcome"), "");
    WaitFor("GiftCodes/Dialog");
    // The failure is set only now, after the debt has been recorded, so that it hits the write
    // that clears it. Stars could still be written by themselves; that they stay at 0 shows they
    // are tied to that write.
    Server().FailWrites(PlayerPath("giftsOwed"));
    test::ExpectError("stays owed");
    Tap("GiftCodes/Dialog/Open");
    Wait(3);
    TapAt({270, 200});
    Wait(2);
    EXPECT_EQ(ReadPlayer("stars/count"), 0);
    Server().ClearFailures();
    Restart();
    WaitFor("GiftCodes/Dialog");
    Tap("GiftCodes/Dialog/Open");
    Wait(3);
    TapAt({270, 200});
    WaitUntil([&] { return ReadPlayer("giftsOwed").IsNull(); }, "the reward is no longer owed");
    Restart();
    Wait(2);
    EXPECT_EQ(ReadPlayer("stars/count"), 5);
    EXPECT_FALSE(IsShown("GiftCodes/Dialog"));
}

TEST_F(Gifts, InFrenchTheMessageOfAnUnknownCodeGoesAsTheNextIsTyped)
{
    // The language has to be chosen before the game starts.
    _options.platform.language = "fr";
    StartOnIsland();
    Tap("GiftButton");
    EXPECT_EQ(Redeem("guess"), Translate("p_gift_err_inva"));
    Screenshot("player/gift-code-french");
    TypeInto("GiftCodes/Code", "w");
    EXPECT_EQ(Error(), "");
    Screenshot("player/gift-code-typing-french");
}

TEST_F(Gifts, FiveUnknownCodesLockItForTwoMinutesAcrossARestart)
{
    StartOnIsland();
    Server().SetOnline(false);
    Tap("GiftButton");
    // An attempt made offline does not use up one of the five; if it did, the fifth guess below
    // would already meet the lock.
    EXPECT_EQ(Redeem("early"), "");
    Server().SetOnline(true);
    Wait(0.5);
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(Redeem("guess"), Translate("p_gift_err_inva"));
    // The restart lets 100 seconds pass and the lock still holds, even for a valid code. The 20
    // seconds skipped below complete the 120, and the same code is accepted.
    Restart(100);
    Tap("GiftButton");
    EXPECT_EQ(Redeem("welcome"), Translate("p_gift_err_lock"));
    SkipTime(20);
    Redeem("welcome");
    WaitFor("GiftCodes/Dialog");
}

TEST(GiftCode, ChecksComeInTheirOrder)
{
    using enum GiftCode::Verdict;
    // All records are judged for "me" on 10 March 2027 at 12:00 UTC. Several break two rules at
    // once to show which is checked first: an end date equal to now wins over a code already used,
    // a start one minute ahead wins over an amount of 0, and so does a code already used. The
    // slashed date is read day first; read month first, it would lie in October and not be
    // expired.
    const std::pair<const char*, GiftCode::Verdict> cases[] = {
        {R"({"EndDate": "10/03/2027 12:00:00", "RedeemedPlayers": {"me": ""}})", Expired},
        {R"({"StartDate": "2027-03-10T12:01", "Amount": 0})", Invalid},
        {R"({"AuthorizedPlayers": {"you": ""}})", Invalid},
        {R"({"RedeemedPlayers": {"me": ""}, "Amount": 0})", Used},
        {R"({"Amount": -1})", Expired},
        {R"({"StartDate": "2027-03-10", "EndDate": "2027-03-11", "AuthorizedPlayers": {"me": ""}, "Amount": 1})",
         Valid}};
    for (const auto& [record, verdict] : cases)
        EXPECT_EQ(GiftCode("A", Value::Parse(record)).Judge("me", Date{2027, 3, 10, 12}.AsUtc()), verdict) << record;
}

using DailyGift = Playthrough;
constexpr double Day = 24 * 60 * 60;

TEST_F(DailyGift, ComesOncePerDayFromLevelSeven)
{
    // The stored count of 12 makes the first claim below the 13th and the second the 14th.
    StartOnIsland({{"level", 6}, {"seeds/count", 0}, {"daily_reward/claim_count", 12}});
    Wait(1);
    EXPECT_TRUE(ReadPlayer("daily_reward/last_claim").IsNull());
    WritePlayer("level", 7);
    Restart();
    Wait(1);
    EXPECT_FALSE(IsShown("DailyRewards/Collect"));

    // Reaching level seven does not open the chest on the same day; it is offered once a day has
    // passed.
    SkipTime(Day);
    Wait(1.1);
    EXPECT_TRUE(IsShown("Day5/Overlay"));
    EXPECT_FALSE(IsShown("Day7/Check"));
    Screenshot("player/daily");
    Tap("DailyRewards/Collect");
    Wait(1.5);
    EXPECT_EQ(TextOf("OrbReward/Quantity"), "2");
    Screenshot("player/daily-orb");
    Restart(60);
    Wait(1);
    EXPECT_FALSE(IsShown("DailyRewards/Collect"));

    // Days without a visit do not reset the count: after three days it goes on from 13 to 14.
    Restart(3 * Day);
    Tap("DailyRewards/Collect");
    SkipTime(1);
    Wait(1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 50);
    EXPECT_EQ(ReadPlayer("daily_reward/claim_count"), 14);
    EXPECT_FALSE(IsShown("DailyRewards/Collect"));
}
// A claim whose mark the backend refuses grants nothing either, so that the chest, offered again, pays once.
TEST_F(DailyGift, PaysOnlyInTheWriteThatMarksItClaimed)
{
    StartOnIsland({{"level", 7}, {"seeds/count", 0}, {"daily_reward/claim_count", 13}});
    SkipTime(Day);
    Wait(1.1);
    // Refuses the mark of the claim but not the seeds, so a balance of 0 shows that the seeds
    // travel in the same write.
    Server().FailWrites(PlayerPath("daily_reward"));
    Tap("DailyRewards/Collect");
    SkipTime(1);
    Wait(1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    Server().ClearFailures();

    Restart(60);
    Wait(1.1);
    Tap("DailyRewards/Collect");
    SkipTime(1);
    Wait(1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 50);
    EXPECT_EQ(ReadPlayer("daily_reward/claim_count"), 14);
    // A last restart on the same day makes sure that the successful claim is neither offered nor
    // paid again.
    Restart(60);
    Wait(1);
    EXPECT_FALSE(IsShown("DailyRewards/Collect"));
    EXPECT_EQ(ReadPlayer("seeds/count"), 50);
}

} // namespace
} // namespace tov
