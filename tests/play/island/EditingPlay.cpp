/*
 * Edits items on the island through the taps and drags of a player, then compares three views of
 * the result: the tiles that stand there, the records of the player's map, and the stock. A test
 * starts its own island, gets an item under the tools by placing or selecting it, moves or changes
 * it, and ends the edit with Done or Delete. Some tests restart afterwards, so that the island is
 * rebuilt from the records alone. Others let writes to the map fail for a while and then check
 * what a later write still puts right.
 */
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impact.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/services/App_Broadcast.h"
#include "play/island/BuildPlay.h"

namespace tov
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// A cell of the seed dealer on the starting island. Tests drop items here when they need a place
// that is already taken.
constexpr Int2 DealerCell{-3, -35};

TEST_F(BuildPlay, ANewItemIsDroppedDraggedAndKept)
{
    StartOnIsland();
    int goodPlacements = 0;
    App_Broadcast::OnTutoGoodPlacement.Add(*this, [&] { ++goodPlacements; });
    // Read before the item is placed, because the camera has to be back here, within 0.01, a
    // second after Done.
    const Vec3 view = CameraObject().Position();
    const DynTile_Manager& lamp = Place(Lamp);
    const Int2 first = lamp.Cell();
    Wait(1.2);
    Screenshot("island/placing");
    // The record and the stock change as soon as the item is placed. Done is not needed for that,
    // so both are checked while the edit is still open.
    EXPECT_THAT(StoredAt(first), ElementsAre(Lamp));
    EXPECT_EQ(StoredStock(Lamp), 0);
    EXPECT_EQ(TextOf("ToolBar/Stock"), "0");
    EXPECT_FALSE(Find("ToolBar/Add")->Require<Button>().IsInteractable());

    // Read again before the drag: the drop must not move the camera at all, which is why this
    // comparison is exact and the one after Done is not.
    const Vec3 camera = CameraObject().Position();
    HoldCurrentOver({-6, -37});
    Screenshot("island/dragging");
    // The tool bar is hidden while the finger is down, so this check has to come before the
    // release.
    EXPECT_FALSE(IsShown("ToolBar/Done"));
    Release();
    Wait(0.5);
    EXPECT_EQ(CameraObject().Position(), camera);
    EXPECT_THAT(StoredAt({-6, -37}), ElementsAre(Lamp));
    EXPECT_THAT(StoredAt(first), ElementsAre(Ground));
    EXPECT_EQ(goodPlacements, 1);

    // Moved on at once, it uncovers the very ground that it hid.
    DragCurrentTo({-2, -40});
    DragCurrentTo({-1, -39});
    DragCurrentTo({0, -46});
    // A cell gets back what the lamp hid there. This one had ground of another biotope and shows
    // it under its own id, while {-2, -40} had none and is left without a record.
    EXPECT_THAT(StoredAt({-1, -39}), ElementsAre("es_ase_Un_Terrain"));
    EXPECT_THAT(StoredAt({-2, -40}), IsEmpty());
    EXPECT_EQ(lamp.Cell().y, -42) << "It stops at the zone's border";

    const Int2 last = lamp.Cell();
    UseTool("Done");
    EXPECT_TRUE(IsShown("BottomLeft/Build"));
    Wait(1);
    EXPECT_LT(glm::distance(CameraObject().Position(), view), 0.01f) << "the island is framed as before";
    Restart();
    EXPECT_EQ(Item(Lamp).Cell(), last);
    EXPECT_EQ(StoredStock(Lamp), 0);
}

TEST_F(BuildPlay, GroundWhoseDeletionWasRefusedGoesWithTheNextWrite)
{
    StartOnIsland();
    test::AllowError("The operator has made");
    Server().FailWrites(PlayerPath("maps"));
    const Int2 cell = Place(Lamp).Cell();
    // The refused write leaves the map as it was, although the lamp already stands on the island.
    // Rotate is simply the next tool that writes, and its write must also remove the ground.
    EXPECT_THAT(StoredAt(cell), ElementsAre(Ground));
    Server().ClearFailures();
    UseTool("Rotate");
    EXPECT_THAT(StoredAt(cell), ElementsAre(Lamp));
}

// A new item's first move lays fresh ground where it stood, in place of the ground whose deletion was refused.
TEST_F(BuildPlay, GroundLaidAnewReplacesTheRecordOfTheGroundThatWasHidden)
{
    StartOnIsland();
    test::AllowError("The operator has made");
    Server().FailWrites(PlayerPath("maps"));
    const Int2 cell = Place(Lamp).Cell();
    Server().ClearFailures();
    DragCurrentTo({-6, -37});
    // ElementsAre with a single id also proves that the old ground's record is not left beside the
    // new one.
    EXPECT_THAT(StoredAt(cell), ElementsAre(Ground));
    EXPECT_THAT(StoredAt({-6, -37}), ElementsAre(Lamp));
}

// The map never holds the moved item and the ground laid where it stood on one cell, and a refused drop is written
// again once the edit ends.
TEST_F(BuildPlay, AMoveWhoseDropWasRefusedIsWrittenAgainWhenTheEditEnds)
{
    StartOnIsland();
    test::AllowError("The operator has made");
    Tap("BottomLeft/Build");
    const DynTile_Manager& bench = Select("ge_age_Banc");
    const Int2 home = bench.Cell();
    HoldCurrentOver({-1, -37});
    // The drop happens at the release, so the failure is switched on between the hold and the
    // release. It then hits this move and nothing before it.
    Server().FailWrites(PlayerPath("maps"));
    Release();
    Wait(0.5);
    // Neither half of the move got through: the bench is still recorded at home and the ground at
    // the target. Had just one half been written, a cell would hold two records or none.
    EXPECT_THAT(StoredAt(home), ElementsAre("ge_age_Banc"));
    EXPECT_THAT(StoredAt({-1, -37}), ElementsAre(Ground));
    Server().ClearFailures();
    UseTool("Done");
    EXPECT_THAT(StoredAt(home), ElementsAre(Ground));
    EXPECT_THAT(StoredAt({-1, -37}), ElementsAre("ge_age_Banc"));
    Restart();
    EXPECT_EQ(Item("ge_age_Banc").Cell(), Int2(-1, -37));

    // A new item is written again with the copy that it took.
    Server().FailWrites(PlayerPath("maps"));
    const Int2 cell = Place(Lamp).Cell();
    Server().ClearFailures();
    UseTool("Done");
    EXPECT_THAT(StoredAt(cell), ElementsAre(Lamp));
    EXPECT_EQ(StoredStock(Lamp), 0);
}

// The dealer takes the cell beside the first copy, so the second lands on the first and hides it with its ground.
TEST_F(BuildPlay, GroundUnderAHiddenGroundItemGoesWithTheNextWrite)
{
    constexpr const char* Forest = "nc_ase_Un_Terrain";
    constexpr Int2 cell{-5, -35};
    StartOnIsland({{"level", 8}});
    test::AllowError("The operator has made");
    EXPECT_THAT(StoredAt(cell), ElementsAre(Ground));
    Server().FailWrites(PlayerPath("maps"));
    OpenInventory();
    Tap("Biotopes/nc/Tab");
    Wait(0.5);
    Tap(std::string(Forest) + "/Pick");
    Wait(1.2);
    DragCurrentTo(cell);
    // Writes failed during the pick and the drag, so the map still has the ground here while the
    // first forest tile already covers it. From Add on, writes succeed again.
    Server().ClearFailures();
    UseTool("Add");
    EXPECT_EQ(Spawner().CurrentTile->Cell(), cell + Int2(1, 0)) << "a copy is aimed beside the last";
    UseTool("Done");
    // One id means that neither the ground's record nor a second forest record is left on the
    // cell.
    EXPECT_THAT(StoredAt(cell), ElementsAre(Forest));
    Restart();
    EXPECT_EQ(TileAt(cell)->CollectableId, Forest);
}

TEST_F(BuildPlay, CancellingOnAnotherItemLosesNothing)
{
    StartOnIsland();
    // The key is copied because the record is looked up by it again after the lamp is gone.
    const std::string key = Place(Lamp).BDDKey;
    const std::string data = StoredData(key);
    DragCurrentTo(DealerCell);
    Wait(1);
    Screenshot("island/occupied");
    EXPECT_TRUE(Item(Lamp).Materials()->IsAlert());
    // A drop on taken ground shows the alert but writes nothing, so the record keeps the last good
    // place.
    EXPECT_EQ(StoredData(key), data);
    TapAt(OnScreen(Int2(3, -37)));
    // The tap on another item does not change the selection while the lamp stands on taken ground.
    EXPECT_EQ(Spawner().CurrentTile->BDDKey, key);
    UseTool("Done");
    // A new item left on taken ground is given up: its record goes and its copy returns to the
    // stock, from 0 to 1.
    EXPECT_EQ(StoredData(key), "");
    EXPECT_EQ(StoredStock(Lamp), 1);
    EXPECT_EQ(TileAt(DealerCell)->CollectableId, "ge_age_Dealer_Graines");

    Tap("BottomLeft/Build");
    const DynTile_Manager& bench = Select("ge_age_Banc");
    const std::string home = StoredData(bench.BDDKey);
    const Int2 homeCell = bench.Cell();
    DragCurrentTo({-1, -37});
    DragCurrentTo(DealerCell);
    UseTool("Done");
    // An item that was on the island before the edit returns to where it stood when it was
    // selected, not to its last good place. {-1, -37}, where the first drag had put it, is plain
    // ground again.
    EXPECT_EQ(StoredData(bench.BDDKey), home);
    EXPECT_THAT(StoredAt(homeCell), ElementsAre("ge_age_Banc"));
    EXPECT_THAT(StoredAt({-1, -37}), ElementsAre(Ground));
    EXPECT_FALSE(bench.Materials()->IsAlert());
}

TEST_F(BuildPlay, TheToolsTurnRaiseCopyAndRemove)
{
    StartOnIsland({InStock(Fountain, 2)});
    const std::string key = Place(Fountain).BDDKey;
    DragCurrentTo({-3, -38});
    UseTool("Rotate");
    for (int press = 0; press < 3; ++press)
        UseTool("Raise");
    EXPECT_THAT(StoredData(key), StartsWith("-3$-38$4$1$"));
    EXPECT_EQ(TimesPlayed("HeightChange_3"), 2);
    // The far corner of the two-by-two fountain, whose main cell is {-3, -38}. It rises with the
    // main tile but has no record of its own, as the empty result below shows.
    EXPECT_EQ(TileAt({-2, -37})->Elevator()->Level(), 3);
    EXPECT_THAT(TileAt({-1, -37})->Morpher()->ShownShapes(), testing::Not(IsEmpty()));
    EXPECT_THAT(StoredAt({-2, -37}), IsEmpty());

    UseTool("Add");
    UseTool("Lower");
    Wait(2);
    Screenshot("island/tools");
    // The copy stands at x -1, two cells on from -3, because the fountain is two cells wide. Its
    // fourth field is 0 where the turned original has 1, so the turn is not copied.
    EXPECT_THAT(StoredData(Spawner().CurrentTile->BDDKey), StartsWith("-1$-38$0$0$"));
    // Two in stock, less one placed and one added, leaves 0. Delete then gives one back.
    EXPECT_EQ(StoredStock(Fountain), 0);

    UseTool("Delete");
    EXPECT_EQ(StoredStock(Fountain), 1);
    EXPECT_EQ(TextOf("ToolBar/Stock"), "1");
    // The deleted copy covered {-1, -38} to {0, -37}. No ground is laid there, so the tile to the
    // east shows rock on the side that is now open.
    EXPECT_FALSE(TileAt({0, -37}));
    EXPECT_TRUE(TileAt({1, -37})->Morpher()->ShowsRock(6));

    UseTool("Inventory");
    EXPECT_FALSE(BuildMode_Manager::Instance()->BuildMode());
    EXPECT_EQ(TextOf("ge_age_Fontaine/Count"), "1");
}

TEST_F(BuildPlay, AnImpactBuildingKeepsItsLevelWhenMovedAndAsksBeforeItGoes)
{
    const Value level = Value::Map{{"level", 2}, {"canBeLevelUp", false}};
    StartOnIsland({{"maps/1694624401837/impact", level}});
    Tap("BottomLeft/Build");
    Select(Nursery);
    DragCurrentTo({-2, -38});
    EXPECT_THAT(StoredData(Nursery), StartsWith("-2$-38$"));
    // The level is stored inside the same map record as the placement, so a move has to change the
    // data and leave the rest of the record alone.
    EXPECT_EQ(ReadPlayer("maps/1694624401837/impact"), level);
    // Two opposite corners and the middle of the three-by-three place that the nursery left.
    for (const Int2 cell : {Int2(-1, -31), {0, -30}, {1, -29}})
        EXPECT_THAT(StoredAt(cell), ElementsAre(Ground));

    UseTool("Delete");
    Screenshot("island/delete-question");
    Tap("DeleteQuestion/Keep");
    EXPECT_NE(StoredData(Nursery), "");
    UseTool("Delete");
    Tap("DeleteQuestion/Confirm");
    UseTool("Done");
    // The whole record is gone, with the level inside it, and the copy is back in stock.
    EXPECT_TRUE(ReadPlayer("maps/1694624401837").IsNull());
    EXPECT_EQ(StoredStock("ge_ret_Pepiniere"), 1);
}

TEST_F(BuildPlay, ADoubleTapOnAnImpactBuildingIsPassedOn)
{
    StartOnIsland();
    DynTile_Manager& nursery = Item(Nursery);
    nursery.Impact_Ref = nursery.CollectableSpawner()->Model()->GetOrAdd<Impact>();
    int doubleTaps = 0;
    BuildMode_Interactions::Instance()->OnDoubleClicOnTile.Add(*this, [&] { ++doubleTaps; });
    TapItem(Nursery);
    // The pause keeps this single tap from being taken for the first half of the double tap that
    // follows.
    Wait(0.5);
    EXPECT_EQ(doubleTaps, 0);
    DoubleTapItem(Nursery);
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(BuildPlay, AnItemOutsideTheZonesLandsOnTheIslandWithAnAlert)
{
    StartOnIsland();
    // The item is placed where the camera looks, so the view is first moved to a point outside the
    // zones.
    PanTo({0, GroundHeight, 0});
    EXPECT_EQ(Place(Lamp).Cell(), Int2(0, -27));
    WaitFor("ZoneAlert/Alert", 2);
    Screenshot("island/outside-zones");
    WaitUntilGone("ZoneAlert/Alert", 4);
}

TEST_F(BuildPlay, ANewItemMeantForTakenGroundStaysThereShownAsTakenUntilDragged)
{
    StartOnIsland({InStock(Fountain, 1)});
    Tap("BottomLeft/Build");
    // Called directly instead of tapping a card, because the test has to choose the position at
    // which the item is aimed.
    BuildMode_Manager::Instance()->Inventory()->ClicOnCollectable(Fountain, PositionOf(DealerCell));
    Wait(1.2);
    const DynTile_Manager& fountain = *Spawner().CurrentTile;
    EXPECT_EQ(fountain.Cell(), DealerCell) << "it stays where it was aimed";
    EXPECT_TRUE(fountain.Materials()->IsAlert());
    Screenshot("island/aimed-at-taken-ground");
    EXPECT_EQ(TileAt(DealerCell)->CollectableId, "ge_age_Dealer_Graines");

    const Int2 free{4, -38};
    DragCurrentTo(free);
    EXPECT_EQ(fountain.Cell(), free);
    EXPECT_FALSE(fountain.Materials()->IsAlert());
    UseTool("Done");
    EXPECT_THAT(StoredAt(free), ElementsAre(Fountain));
    EXPECT_EQ(StoredStock(Fountain), 0);
    EXPECT_EQ(TileAt(DealerCell)->CollectableId, "ge_age_Dealer_Graines");
    for (const Int2 offset : {Int2(0, 0), {0, 1}, {1, 0}, {1, 1}})
        EXPECT_EQ(TileAt(free + offset)->BDDKey, fountain.BDDKey) << "all four cells are the fountain's";
}

// No card allows this, but the tutorial places items without looking at the stock.
TEST_F(BuildPlay, AnItemWithNoCopyLeftChangesNothing)
{
    StartOnIsland({InStock(Fountain, 0)});
    const Value map = ReadPlayer("maps");
    for (const char* ending : {"Done", "Delete"})
    {
        BuildMode_Manager::Instance()->Inventory()->ClicOnCollectable(Fountain, Vec3(8, 0, -35));
        Wait(0.5);
        UseTool(ending);
        // Comparing the whole map catches a record left by the unpaid item as well as ground
        // removed or laid anew beneath it.
        EXPECT_EQ(ReadPlayer("maps"), map) << ending;
        // Delete must not give back a copy that was never taken, which would make this 1.
        EXPECT_EQ(PlayerManager::Instance()->FindCollectable(Fountain)->RemainCount, 0) << ending;
    }
}
} // namespace
} // namespace tov
