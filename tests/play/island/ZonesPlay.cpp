/*
 * Checks how far the camera goes, how a zone is bought at its buoy, and how a zone's content
 * follows its record. A purchase starts with a tap on the buoy, goes through the panel, and
 * touches two records: the stars and the bought zones. They have to change together or not at all.
 * Camera moves and buoys take time, so the waits between the steps are part of the tests.
 */
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/zones/BuoyController.h"
#include "game/island/zones/Zone.h"
#include "play/island/BuildPlay.h"

namespace tov
{
namespace
{
// A bought zone's buoy is switched off and no longer found, so the result holds the buoys still on
// offer.
std::vector<BuoyController*> ShownBuoys()
{
    return World::Get().FindAll<BuoyController>();
}

TEST_F(BuildPlay, TheCameraPansWithinItsLimitsAndADoubleClickSendsItHome)
{
    StartOnIsland({{"level", 6}});
    // No buoy is out at level 6. The tests that start at level 7 find one.
    EXPECT_THAT(ShownBuoys(), testing::IsEmpty());
    EXPECT_LT(CameraObject().Position().y, HomeCameraPosition.y);
    // Four long swipes ask for more than the camera may travel, so it comes to rest at its limit,
    // x 15.
    for (int swipe = 0; swipe < 4; ++swipe)
        Drag({440, 480}, {100, 480});
    Wait(1);
    EXPECT_NEAR(CameraObject().Position().x, 15, 0.02);

    // The wheel takes it closer and further, but never out of its heights or over the sea beyond the zones.
    for (const float notches : {-12.f, 12.f})
    {
        // Negative notches take the camera up to 42, positive ones down to 11. The limit on x has
        // to hold at both heights.
        Scroll({270, 700}, notches);
        Wait(1);
        EXPECT_NEAR(CameraObject().Position().y, notches < 0 ? 42 : 11, 0.05);
        EXPECT_LE(CameraObject().Position().x, 15.02f);
    }

    const Vec2 sea(400, 250);
    DoubleTapAt(sea);
    Wait(0.5);
    // The double tap has already sent the camera home when this drag breaks in, and x stays above
    // 5. The next double tap is left alone and does arrive.
    Drag(sea, sea + Vec2(20, 0), 0.1);
    Wait(1.5);
    EXPECT_GT(CameraObject().Position().x, 5) << "The player's own gesture wins";
    DoubleTapAt(sea);
    Wait(1.7);
    EXPECT_LT(glm::distance(CameraObject().Position(), HomeCameraPosition), 0.01f);

    const DynTile_Manager& nursery = Item(Nursery);
    BuildMode_Manager::Instance()->CameraMover()->CenterDynTile(nursery, 2);
    Wait(1.1);
    // Measured in the camera's own space, so the check covers its position and its direction
    // together: the point lies 50 ahead and 8 below.
    const Vec3 focus = CameraObject().ToLocal(nursery.GetObject().Position() + Vec3(1, 0, 1.5f));
    EXPECT_LT(glm::distance(focus, Vec3(1, -8, 50)), 0.01f);
}

TEST_F(BuildPlay, AZoneIsBoughtOnceAtItsBuoyAndCanThenBeBuiltOn)
{
    StartOnIsland({{"level", 7}, {"stars/count", 45}});
    EXPECT_EQ(ReadPlayer("boughtZones"),
              Value::Parse(R"({"1": true, "2": false, "3": false, "4": false, "5": false})"));
    EXPECT_EQ(CameraObject().Position(), HomeCameraPosition);
    Wait(6);
    Screenshot("island/buoy");
    ASSERT_EQ(ShownBuoys().size(), 1u);
    OpenInventory();
    Wait(0.5);
    Screenshot("island/buoy-under-inventory");
    EXPECT_EQ(Find("Balise/Body/Sign"), nullptr) << "the buoy's sign is one of the island's 3D icons";
    Tap("Inventory/Close");
    Tap("BuildControls/Close");
    // The sign was not found in build mode and has to return once that is closed.
    EXPECT_NE(Find("Balise/Body/Sign"), nullptr);
    Wait(1.5);
    const Object& first = ShownBuoys().front()->GetObject();
    TapObject(first);
    Wait(0.5);
    Screenshot("island/zone-panel");
    EXPECT_EQ(TextOf("ZonePanel/Price/Amount"), "20 x");
    Tap("ZonePanel/Buy");
    // A second tap on the same buoy right after buying must not open the panel again, or the zone
    // could be paid for twice.
    TapObject(first);
    EXPECT_FALSE(IsShown("ZonePanel/Buy"));
    Wait(1.5);
    // Raised by hand to make the level's listeners run again: the bought buoy must stay away. The
    // price of 20 is taken once, from 45 to 25.
    PlayerLevels().OnLevelDataUpdate.Raise();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(ReadPlayer("stars/count"), 25);
    EXPECT_EQ(TextOf("Counters/Tickets/Count"), "25");
    EXPECT_EQ(ReadPlayer("boughtZones/2"), true);

    ASSERT_EQ(ShownBuoys().size(), 1u);
    TapObject(ShownBuoys().front()->GetObject());
    Wait(0.5);
    Screenshot("island/zone-refused");
    EXPECT_FALSE(Find("ZonePanel/Buy")->Require<Button>().IsInteractable());
    Tap("ZonePanel/Close");

    Tap("BottomLeft/Build");
    const DynTile_Manager& mill = Select("ge_nes_Moulin");
    DragCurrentTo({3, -20});
    // The mill lands exactly where it was dropped, so the new zone can be built on at once,
    // without a restart.
    EXPECT_EQ(mill.Cell(), Int2(3, -20));
    DragCurrentTo({3, -17});
    EXPECT_EQ(mill.Cell(), Int2(3, -17));
}

TEST_F(BuildPlay, AZoneThatCouldNotBePaidForIsNotBought)
{
    StartOnIsland({{"level", 7}, {"stars/count", 45}});
    Wait(6);
    // Just the stars fail, so a write to the bought zones could still succeed alone. The restart
    // then shows what was really stored.
    Server().FailWrites(PlayerPath("stars"));
    test::ExpectError("stars/count");
    TapObject(ShownBuoys().front()->GetObject());
    Tap("ZonePanel/Buy");
    Wait(1);
    Server().ClearFailures();
    Restart();
    EXPECT_EQ(ReadPlayer("stars/count"), 45);
    EXPECT_EQ(ReadPlayer("boughtZones/2"), false);
}

TEST_F(BuildPlay, AZonesProgressFollowsItsRecord)
{
    StartOnIsland({{"progression", 5}});
    // Built by hand in the running scene. The type and both objects are set before Initialize,
    // which is awaited before anything is checked.
    auto& zone = Scene().AddChild("Zone").Add<Zone>();
    zone._zoneType = "forest";
    zone._content = Scene().AddChild("Content");
    zone._marker = Scene().AddChild("Marker");
    Await(zone.Initialize());
    Step(3);
    EXPECT_FALSE(zone._content->IsActive());

    // Without a record the content stayed hidden. This one arrives while the game runs, and a few
    // frames later the content has to replace the marker.
    WritePlayer("zones/forest", Value::Map{{"state", 1}, {"currentCount", 45}});
    Step(3);
    EXPECT_EQ(zone.CurrentStep(), 2);
    EXPECT_TRUE(zone._content->IsActive());
    EXPECT_FALSE(zone._marker->IsActive());
}
} // namespace
} // namespace tov
