/*
 * Plays the hub's game selection: which cards and modes a player's levels open, and what a launch
 * costs. Each test seeds levels and tickets, which are stored as stars/count, opens the hub,
 * presses cards by name and compares the scene and the stored count afterwards. PressMode scrolls
 * first, as a card may lie outside the view.
 */
#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "play/hub/HubPlaythrough.h"

namespace tov
{
namespace
{
using Selection = HubPlaythrough;

TEST_F(Selection, CardsFollowThePlayersLevelsAndUnlockOneAtATime)
{
    // Solo levels 10 and 15 open Hard and VeryHard, while the unreadable "?" counts as level 1.
    StartOnIsland({{"level", 3},
                   {"stars/count", 3},
                   {"mini_games/visual_unlocked/vaz_urudeda", true},
                   {"mini_games/solo_level", Value::Map{{"vaz_urudeda", 10}, {"abeilles", 15}, {"animaux", "?"}}}});
    OpenHub();
    EXPECT_FALSE(IsShown("JourneyButton"));
    EXPECT_TRUE(IsShown(Card("dido_dur_aduziv") + "/Locked"));
    WaitFor(Card("dido_dur_aduziv") + "/Solo");
    Step(2);
    // One opening of the hub unlocks one card, so abeilles is not in the list until the hub is
    // opened again below.
    EXPECT_EQ(ReadPlayer("mini_games/visual_unlocked"),
              Value(Value::Map{{"vaz_urudeda", true}, {"dido_dur_aduziv", true}}));
    EXPECT_TRUE(IsShown(Card("vaz_urudeda") + "/Hard"));
    EXPECT_TRUE(IsShown(Card("abeilles") + "/VeryHard"));
    EXPECT_THROW(Tap(Card("vaz_urudeda") + "/Multi", 0.1), std::exception);
    Screenshot("hub/cards");

    ScrollToCard("dechets");
    EXPECT_THAT(TextOf(Card("animaux") + "/Solo/Caption"), testing::EndsWith(" 1"));
    EXPECT_THAT(TextOf(Card("fruits") + "/Locked/Text"), testing::EndsWith(" 4"));
    Tap(Card("fruits") + "/Locked");
    EXPECT_EQ(TimesPlayed("PadlockShut"), 1);
    Screenshot("hub/cards_locked");

    ScrollToCard("abeilles");
    Tap(Card("abeilles") + "/Help");
    Tap("SlideTutorial/Close");
    WaitUntilGone("SlideTutorial/Close");
    Tap("Hub/Close");
    WaitUntilGone("Hub/Panel");
    OpenHub();
    WaitUntil([&] { return ReadPlayer("mini_games/visual_unlocked").Has("abeilles"); }, "the next game is unlocked");
}

TEST_F(Selection, ALaunchCostsOneTicketUnlessItIsRefused)
{
    StartOnIsland({{"level", 2}, {"stars/count", 2}, {"mini_games/solo_level/vaz_urudeda", 61}});
    // Read after the start, so that the comparison holds whatever the start does to the count.
    const int tickets = ReadPlayer("stars/count").AsInt();
    OpenHub();
    PressMode("vaz_urudeda", VezivuvGameMode::Solo);
    Wait(0.6);
    Screenshot("hub/max_level");
    Tap("MaxLevel/Ok");
    WaitUntilGone("MaxLevel/Panel");
    EXPECT_EQ(ReadPlayer("stars/count"), tickets);

    PressMode("abeilles", VezivuvGameMode::Solo);
    WaitUntil([] { return AppManager::GetActiveScene() == scenes::Arena; }, "the arena is loaded");
    EXPECT_EQ(ReadPlayer("stars/count"), tickets - 1);
    EXPECT_EQ(Hub().GameId(), "abeilles");
}

TEST_F(Selection, WithoutATicketAModeOpensTheShopAndALockedOneNeverLaunches)
{
    StartOnIsland({{"level", 1}, {"mini_games/visual_unlocked/vaz_urudeda", true}});
    WritePlayer("stars/count", 0);
    OpenHub();
    Screenshot("hub/no_tickets");
    PressMode("vaz_urudeda", VezivuvGameMode::Challenge);
    Tap("Shop/Close");
    WaitUntilGone("Shop/Close");

    WritePlayer("stars/count", 1);
    PressMode("vaz_urudeda", VezivuvGameMode::Challenge);
    // Nothing is expected to happen, so a wrong launch gets a second to change the scene or take
    // the ticket.
    Wait(1);
    EXPECT_EQ(AppManager::GetActiveScene(), scenes::Island);
    EXPECT_EQ(ReadPlayer("stars/count"), 1);
}
} // namespace
} // namespace tov
