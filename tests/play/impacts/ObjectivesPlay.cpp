/*
 * Opens the chests of donation ladders and checks that each one pays once and in turn. The
 * player's own donations drive the Solo ladder and the shared total drives the Community one. For
 * each ladder the player's record holds a single number, the count of chests opened so far, so a
 * chest's state follows from that count and the donations. The tests write donations before
 * Launch, open chests through the card or the popup, and compare the count with the seeds paid.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "play/impacts/ProgressPlay.h"

namespace tov
{
TEST_F(ProgressPlay, ChestsOfALadderOpenOnceAndInTheirOrder)
{
    PreparePlayer({{"level", 18},
                   {"progression", 1650},
                   {"seeds/count", 0},
                   {"real_donations/abeilles", 16},
                   {"ftue/ImpactFullLevel_InitialStart", true}});
    Write("Communauté/real_donations/abeilles", 30);
    Launch();
    WaitForIsland();
    Tap("ShowObjective");
    Wait(0.5);
    Screenshot("impacts/objective-card");
    Tap("ObjectiveCard/Disc");
    Tap("ObjectivesPopup/abeilles");
    Wait(0.6);
    Screenshot("impacts/objectives");
    // Progress is not capped at the target: 16 given against a target of 5 reads 16/5.
    EXPECT_EQ(TextOf("Solo/Rung1/Progress"), "16/5");
    EXPECT_FLOAT_EQ(Find("Solo/Rung3/Fill")->Require<Image>()._fillAmount, 0.6f);
    // Rung 2 is locked only because the chest of rung 1 is unopened. It can be pressed further
    // down with no new donation.
    EXPECT_FALSE(CanPress("Solo/Rung2/Chest"));

    Tap("Solo/Rung1/Chest");
    TakeReward();
    EXPECT_EQ(ReadPlayer("Objectives/Solo/abeilles"), 1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);

    Tap("ObjectivesButton");
    Tap("ObjectivesPopup/abeilles");
    Wait(0.6);
    Screenshot("impacts/objectives-opened");
    EXPECT_FALSE(CanPress("Solo/Rung1/Chest"));
    EXPECT_TRUE(CanPress("Solo/Rung2/Chest"));
    Tap("Community/Rung1/Chest");
    TakeReward();
    EXPECT_EQ(ReadPlayer("Objectives/Community/abeilles"), 1);
}

TEST_F(ProgressPlay, TheLastChestPaysOnceAndAFinishedLadderStillLoads)
{
    PreparePlayer({{"level", 18},
                   {"progression", 1650},
                   {"real_donations/reforestation", 999},
                   {"ftue/ImpactFullLevel_InitialStart", true},
                   {"Objectives/Solo/reforestation", 7}});
    // Breaks a rung of another ladder on purpose. The data stays broken across both passes, so the
    // error is expected anew before each launch, and the reforestation ladder must load
    // regardless.
    Write(Data("Objectives/Solo/animaux/8/props"), nullptr);
    // The first pass opens the eighth and last chest, taking the count from 7 to 8. The second
    // starts with the ladder finished and must show the same text and a chest that cannot be
    // pressed.
    for (const bool isFinished : {false, true})
    {
        test::ExpectError("Skipping the broken objective Solo/animaux/8");
        Launch();
        WaitForIsland();
        Tap("ShowObjective");
        if (!isFinished)
        {
            Tap("ObjectiveCard/Chest");
            TakeReward();
        }
        EXPECT_EQ(TextOf("ObjectiveCard/Text"), Translate("m_obj_solo_reforestation", 250));
        EXPECT_FALSE(CanPress("ObjectiveCard/Chest"));
        EXPECT_EQ(ReadPlayer("Objectives/Solo/reforestation"), 8);
        Quit();
    }
}

// A chest left on its page when the game stops is neither paid nor counted opened, and one whose write the backend
// refuses is not paid either: it is offered again at the next start, and pays once.
TEST_F(ProgressPlay, AChestOfALadderPaysOnlyInTheWriteThatCountsItOpened)
{
    PreparePlayer({{"level", 18},
                   {"progression", 1650},
                   {"seeds/count", 0},
                   {"real_donations/abeilles", 16},
                   {"ftue/ImpactFullLevel_InitialStart", true}});
    Launch();
    WaitForIsland();
    // Stops with the reward page still open, so the caller chooses whether the game is stopped
    // there or the reward is taken.
    const auto open = [this] {
        Tap("ShowObjective");
        Tap("ObjectiveCard/Disc");
        Tap("ObjectivesPopup/abeilles");
        Wait(0.6);
        Tap("Solo/Rung1/Chest");
        WaitFor("ChestPage/TapToContinue");
    };
    open();
    Restart();
    EXPECT_FALSE(ReadPlayer("Objectives/Solo/abeilles").Exists());
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);

    open();
    // Only the count of opened chests is refused, yet the seeds must stay at 0 too, so both have
    // to be in the same write.
    Server().FailWrites(PlayerPath("Objectives"));
    test::ExpectError("The reward could not be granted");
    TakeReward();
    EXPECT_EQ(ReadPlayer("seeds/count"), 0);
    Server().ClearFailures();

    Restart();
    open();
    TakeReward();
    EXPECT_EQ(ReadPlayer("Objectives/Solo/abeilles"), 1);
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
    // After a last start the chest is still closed to taps and the balance is still one payment of
    // 10.
    Restart();
    Tap("ShowObjective");
    Tap("ObjectiveCard/Disc");
    Tap("ObjectivesPopup/abeilles");
    Wait(0.6);
    EXPECT_FALSE(CanPress("Solo/Rung1/Chest"));
    EXPECT_EQ(ReadPlayer("seeds/count"), 10);
}
} // namespace tov
