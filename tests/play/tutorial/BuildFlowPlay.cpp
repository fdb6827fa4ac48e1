/*
 * Plays the whole build tutorial as a newcomer would, from tapping the fox to placing the lamp and
 * leaving build mode, and then restarts to see that it stays finished. StepOf("build") drives the
 * test: each action is followed by a wait for the next step number, and 0 means that the flow is
 * not running. The order of actions is fixed, because each step waits for its own tap or drag.
 */
#include "play/tutorial/TutorialPlay.h"

#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/tutorial/build/TutorialBuildHandController.h"

namespace tov
{
namespace
{
using BuildFlowPlay = test::TutorialPlay;

TEST_F(BuildFlowPlay, ANewcomerTapsTheFoxAndPlacesTheLampWhereTheHandShows)
{
    StartNewcomer({{"seeds/count", 50}});
    WaitUntil([] { return StepOf("build") == 1; }, "the build flow waits for its fox", 5);
    Wait(1);
    Screenshot("tutorial/build-fox");
    TapFox("build");
    WaitFor("prompt dark/Continue");
    EXPECT_TRUE(Tutorial_Manager::IsFlowRunning());
    Screenshot("tutorial/build-welcome");
    // A tap anywhere on the dark screen goes on, as its button does.
    TapAt(PointOf(*Find("prompt dark/Continue")) + Vec2(0, 400));

    WaitFor("prompt lite");
    Wait(0.5);
    Screenshot("tutorial/build-open");
    // The bubble that asks for Build is no way round it: tapped, it stays, and so does the step.
    TapAt(PointOf(*Find("prompt lite/Bubble")));
    // Gives the tap a few frames in which it could wrongly move the flow on; checking at once
    // would prove nothing.
    Step(5);
    EXPECT_TRUE(IsShown("prompt lite/Bubble"));
    EXPECT_FALSE(IsShown("prompt lite/Bubble/Tap")) << "it does not offer to be tapped";
    EXPECT_EQ(StepOf("build"), 3);
    TapId("build_open_button");
    WaitUntil([] { return StepOf("build") == 4; }, "the build mode opens", 5);
    Wait(0.5);
    Screenshot("tutorial/build-inventory-button");
    {
        // The ring frames the whole button rather than hiding behind it, and the player's id stays below it.
        const Box2 button = Find("OpenInventory")->Get<Rect>()->ScreenBox();
        const Box2 ring = Find("FocusUI/Ring")->Get<Rect>()->ScreenBox();
        EXPECT_TRUE(ring.Contains(button.min) && ring.Contains(button.max));
        EXPECT_LT(Find("PlayerId/Text")->Get<Rect>()->ScreenBox().max.y, button.min.y - 4);
    }
    TapId("build_inventory_button");
    WaitUntil([] { return StepOf("build") == 5; }, "the inventory opens", 5);
    Wait(1.5);
    EXPECT_TRUE(IsShown("FocusUI/Ring")) << "The lamp's card is marked once the inventory lists it";
    Screenshot("tutorial/build-lamp-card");
    TapId("inventory_tuto_card");

    WaitUntil([] { return StepOf("build") == 6; }, "the lamp is picked", 5);
    // Keeps hold of this tile, so that the check after the drag looks at the lamp itself and not
    // at whatever is current by then.
    const Ref<DynTile_Manager> lamp = BuildMode_Manager::Instance()->TileSpawner()->CurrentTile;
    ASSERT_TRUE(lamp);
    Wait(2.5);
    Screenshot("tutorial/build-hand");
    DragCurrentTo({-6, -37});
    WaitUntil([] { return StepOf("build") == 7; }, "the lamp is placed", 6);
    EXPECT_EQ(lamp->Cell(), Int2(-6, -37));

    WaitUntil([] { return StepOf("build") == 8; }, "the square lands", 10);
    // The flow is stored as resolved as soon as the square lands, while the fox still has steps 8
    // and 9 to go through.
    EXPECT_EQ(ReadPlayer("tutorial/resolutions/build"), true);
    EXPECT_TRUE(ReadPlayer("maps/1900000000001").Exists());
    WaitFor("prompt dark/Continue");
    Screenshot("tutorial/build-done");
    Tap("prompt dark/Continue");
    // The fox asks for Done, which keeps the lamp and leaves build mode.
    WaitUntil([] { return StepOf("build") == 9; }, "the fox asks for Done", 5);
    Wait(1.2);
    EXPECT_TRUE(IsShown("FocusUI/Ring"));
    Screenshot("tutorial/build-confirm");
    TapId("build_done_button");
    WaitUntil([] { return StepOf("build") == 0; }, "the flow ends", 5);
    EXPECT_FALSE(BuildMode_Manager::Instance()->BuildMode());
    // Looks the tile up again by its cell, now that build mode is closed, to show that Done kept
    // the lamp.
    EXPECT_EQ(TileAt({-6, -37})->CollectableId, "ge_age_Un_Lampadaire1") << "the lamp stays";
    EXPECT_FALSE(Tutorial_Manager::IsFlowRunning());
    Step(20);
    // The player began with 50 seeds, so the finished flow has added 10.
    EXPECT_EQ(ReadPlayer("seeds/count"), 60);

    Restart();
    // Leaves enough frames for the flow to start again if the stored resolution were ignored.
    Step(40);
    EXPECT_EQ(StepOf("build"), 0) << "A resolved flow does not come back";
    // The fox may still exist as long as it is inactive, whereas the placement ring must be gone
    // altogether.
    EXPECT_FALSE(Find("Fox_build") && Find("Fox_build")->IsActiveInTree());
    EXPECT_FALSE(Find("TutorialPlacement")) << "The ring under the lamp goes with the flow";
}
} // namespace
} // namespace tov
