/*
 * Checks that the counters on the screen end on the totals in the profile, whichever way a change
 * reaches them. wallet::Change alters the profile and lets the counters play it; other tests write
 * the profile themselves and then tell the counters by hand. Most checks therefore wait for the
 * counters to finish before reading the final number. The last test leaves the counters' play
 * aside and moves the clock to see tickets regenerate.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/kit/Theme.h"
#include "game/player/Wallet.h"
#include "game/player/hud/UIRessourceCounter.h"
#include "game/player/tickets/TicketCountDisplay.h"
#include "game/player/tickets/TicketGeneration_Manager.h"
#include "play/player/PlayerPlay.h"

namespace tov
{
TEST_F(PlayerPlay, AGainCountsUpAndALossDrops)
{
    StartOnIsland({{"level", 7}, {"progression", 200}, {"seeds/count", 1240}, {"stars/count", 18}});
    Wait(0.3);
    Screenshot("player/counters");

    wallet::Change(GainType::SEED, 250);
    WaitUntil([&] { return Shown("Seeds") != "1240"; }, "the first seed arrives");
    // The 250 seeds arrive in 20 parts, one sound each. The first brings 12, as 250 / 20 = 12.5 is
    // cut down; twenty times 12 is only 240, so the parts together have to make up the other 10 to
    // end on 1490.
    EXPECT_EQ(Shown("Seeds"), "1252");
    Step(6);
    Screenshot("player/gain");
    WaitForCounters();
    EXPECT_EQ(Shown("Seeds"), "1490");
    EXPECT_EQ(ReadPlayer("seeds/count"), 1490);
    EXPECT_EQ(TimesPlayed("CounterSeed"), 20);

    wallet::Change(GainType::TICKET, -3);
    WaitUntil([&] { return Shown("Tickets") == "15"; }, "the tickets drop");
    Step(6);
    Screenshot("player/loss");
}

TEST_F(PlayerPlay, ALossBehindAGainEndsOnTheProfilesTotal)
{
    StartOnIsland({{"seeds/count", 10}});
    wallet::Change(GainType::SEED, 5, Scene().AddChild("Gone"));
    // The object that the gain starts from is destroyed before the gain has played. The queue
    // still has to run to its end: 10 + 5 - 3 = 12.
    Scene().Find("Gone")->DestroyNow();
    wallet::Change(GainType::SEED, -3);
    Counters().AddResourceChangeAsync({GainType::LEVEL, 1});
    WaitForCounters();
    EXPECT_EQ(Shown("Seeds"), "12");
}

TEST_F(PlayerPlay, ALossStartsFromTheNumbersOwnColourAndPlace)
{
    StartOnIsland({{"stars/count", 18}});
    UIRessourceCounter& counter = *Counters().GetCounter(GainType::TICKET);
    Label& number = *counter._valueField;
    const Color gold = palette::Gold;
    number._color = gold;
    // Init runs after the colour is set, so that the counter takes gold as the number's own.
    counter.Init();
    const Vec2 place = number.GetRect().AnchoredPosition();
    // As a shake that was cut short would leave it.
    number.GetRect().SetAnchoredPosition(place + Vec2(30, 0));

    WritePlayer("stars/count", 15);
    Wait(0.3);
    // The profile already holds 15, so this call only plays the loss. At the end the number has to
    // stand at `place`, not at the shifted spot where the play began.
    counter.HandleChanged(-3, {});
    EXPECT_EQ(number._color, gold) << "the flash starts from the number's own colour";
    WaitForCounters();
    EXPECT_EQ(Shown("Tickets"), "15");
    EXPECT_EQ(number.GetRect().AnchoredPosition(), place);
}

TEST_F(PlayerPlay, AnImmediateListStepsBackWhenItsOwnCountersAreDone)
{
    StartOnIsland({{"seeds/count", 10}, {"stars/count", 18}});
    Canvas& canvas = *Counters()._canvas;
    const int restingOrder = canvas._order;
    WritePlayer("seeds/count", 110);
    WritePlayer("stars/count", 17);
    Wait(0.3);
    Counters().AddResourceChangesInstantaneaous({{GainType::SEED, 100}, {GainType::TICKET, -1}}, true, {});
    Wait(0.5);
    EXPECT_GT(canvas._order, restingOrder);
    WaitUntil([] { return !Counters().GetCounter(GainType::TICKET)->IsBusy(); }, "the tickets are done");
    Wait(1);
    // One ticket is done long before a hundred seeds. The order is checked in that gap, so the
    // seeds must still be busy or the check would say nothing.
    ASSERT_TRUE(Counters().GetCounter(GainType::SEED)->IsBusy()) << "the seeds are still on their way";
    EXPECT_EQ(canvas._order, restingOrder);
    WaitForCounters();
    EXPECT_EQ(Shown("Seeds"), "110");
}

TEST_F(PlayerPlay, TheCountersHideWhenAskedAndComeInFrontOfAPopup)
{
    StartOnIsland({{"seeds/count", 10}});
    Canvas& canvas = *Counters()._canvas;

    // A showing that waits for a busy counter must not outlive a later hiding.
    Await(wallet::Change(GainType::SEED, 5));
    Counters().Show();
    Counters().Hide();
    WaitForCounters();
    Wait(1);
    EXPECT_FALSE(canvas.IsShown());
    Counters().Show();
    Wait(0.3);
    EXPECT_EQ(Shown("Seeds"), "15");

    const int restingOrder = canvas._order;
    Tap("SettingsButton");
    Wait(0.5);
    Await(wallet::Change(GainType::SEED, 5));
    Wait(0.5);
    EXPECT_GT(canvas._order, kit::order::Dialog);
    WaitForCounters();
    Wait(0.5);
    EXPECT_EQ(canvas._order, restingOrder);
    EXPECT_EQ(Counters().GetObject().FindBelow("Count")->Require<Label>()._color.a, 1);
}

TEST_F(PlayerPlay, TicketsRegenerateOnlyOnceStartedAndUpToTheCap)
{
    StartOnIsland({{"level", 6}, {"stars/count", 68}, {"ticketGeneration/lastTimeStamp", 1}});
    const Image& gauge = *World::Get().Find<TicketCountDisplay>()->_fillImage;
    SkipTime(600);
    Wait(1);
    EXPECT_EQ(ReadPlayer("stars/count"), 68);
    EXPECT_EQ(gauge._fillAmount, 1);

    TicketGeneration_Manager& generation = *AppManager::Instance()->_ticketGeneration_Manager;
    for (const auto [level, cap] : {std::pair{1, 30}, {5, 70}, {6, 70}, {7, 80}, {16, 120}, {17, 130}, {30, 130}})
        EXPECT_EQ(generation.TicketStackCountAt(level), cap) << level;

    Await(generation.Initialize());
    // Tickets come only after Initialize. One takes more than 225 seconds and at most about 320,
    // the sum of both waits.
    Wait(225);
    EXPECT_EQ(ReadPlayer("stars/count"), 68);
    Wait(95);
    EXPECT_EQ(Shown("Tickets"), "69");
    EXPECT_NEAR(gauge._fillAmount, 69.f / 70, 0.001);

    for (int pause = 0; pause < 2; ++pause)
    {
        // An hour is worth many tickets, but the first skip adds only the one missing below the
        // cap of 70, and the second adds none.
        SkipTime(3600);
        Wait(2);
        EXPECT_EQ(ReadPlayer("stars/count"), 70);
    }
}
} // namespace tov
