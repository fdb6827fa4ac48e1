/*
 * Checks that the island matches the map records it is built from, and that loading leaves those
 * records as they were. The starting island is loaded again in two ways, a set of handwritten
 * records covers odd and broken input, and a fragment is added while the game runs. A record's
 * data is a text of fields parted by dollar signs: the first two are the cell, then come the
 * height and the turn.
 */
#include "game/island/build/BuildMode_Generator.h"
#include "play/island/BuildPlay.h"

namespace tov
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(BuildPlay, TheStartingIslandStandsAndIsTheSameAtEveryLoad)
{
    StartOnIsland();
    Wait(1);
    Screenshot("island/start");
    const Value map = ReadPlayer("maps");
    const Value inventory = ReadPlayer("inventory/collectables");
    for (const auto& [key, record] : map.Children())
    {
        const Ref<DynTile_Manager> tile = TileAt(Placement::Parse(record["data"].Text()).value().cell);
        // The key is compared too, since a tile of another record could stand on that cell. ASSERT
        // stops the test here because the next line uses the tile.
        ASSERT_TRUE(tile && tile->BDDKey == key) << key;
        EXPECT_TRUE(tile->Drag()->FitsInZones(tile->Drag()->CurrentPosition)) << key;
    }
    EXPECT_EQ(Item(Nursery).CollectableId, "ge_ret_Pepiniere");
    for (const Int2 cell : {Int2(-6, -37), {8, -35}, {9, -34}, {0, -27}})
        EXPECT_TRUE(TileAt(cell)->IsGround());
    EXPECT_EQ(inventory["nc_ois_Sapin"]["owned"], 6);
    EXPECT_EQ(TimesPlayed("GoodPlacement"), 0);

    // Loaded once more inside the running game and then by a restart. Both have to leave the map
    // and the inventory equal to the values read at the start.
    Await(World::Get().LoadScene(scenes::Island));
    WaitForIsland();
    Restart();
    EXPECT_EQ(ReadPlayer("maps"), map);
    EXPECT_EQ(ReadPlayer("inventory/collectables"), inventory);
}

TEST_F(BuildPlay, TilesAreShapedByTheirNeighboursAndBadRecordsAreLeftAlone)
{
    test::ExpectError("The object unicorn doesnt exist in the inventory");
    test::ExpectError("the record 7 has the malformed data");
    const Value map = Value::Map{{"1", Record("ge_ret_Pepiniere", "0$-32$0$1$0123")},
                                 {"2", Record(Ground, "3$-32$2$0$0123")},
                                 {"3", Record(Ground, "3$-30$0$0$")},
                                 {"4", Record(Ground, "60$60$6$0$3210")},
                                 {"5", Record("unicorn", "5$-30$0$0$0123")},
                                 {"6", Value::Map{{"data", "6$-30$0$0$0123"}}},
                                 {"7", Record(Ground, "7$-30")}};
    StartOnIsland({{"maps", map}});
    // Records that cannot be built are skipped but not deleted or repaired in the player's map.
    EXPECT_EQ(ReadPlayer("maps"), map);
    // Nine cells for the three-by-three nursery and one for each of the ground records 2, 3 and 4.
    // Records 5, 6 and 7 add nothing.
    EXPECT_EQ(Spawner().TileDataList.Size(), 12u);

    const DynTile_Manager& nursery = Item("1");
    EXPECT_EQ(nursery.SubTiles[2]->Cell(), Int2(1, -32));
    // The nursery covers {0, -32} to {2, -30}, so {1, -31} is its middle. It has neighbours on all
    // sides and therefore shows no edge shapes.
    ASSERT_THAT(nursery.InnerTiles, ElementsAre(TileAt({1, -31})));
    EXPECT_NEAR(nursery.CollectableSpawner()->Model()->Euler().y, 270, 0.1);
    EXPECT_THAT(TileAt({1, -31})->Morpher()->ShownShapes(), IsEmpty());

    // Its eastern neighbour is higher: no beach on that side, but a bank all the same.
    const DynTile_Morpher& corner = *TileAt({2, -32})->Morpher();
    EXPECT_THAT(corner.ShownShapes(), ElementsAre("C1FL", "C3", "C5FR", "C7F"));
    EXPECT_FALSE(corner.ShowsRock(2));
    EXPECT_TRUE(corner.ShowsRock(4));
    // Nothing stands at {3, -31}, but the ground at {3, -32} and {3, -30} touches this tile at its
    // two eastern corners.
    EXPECT_THAT(TileAt({2, -31})->Morpher()->ShownShapes(), ElementsAre("C1CR", "C3FR", "C5F", "C7F"));

    // Outside every zone, and stored too high.
    EXPECT_THAT(TileAt({60, 60})->Morpher()->ShownShapes(), ElementsAre("C1", "C3", "C5", "C7"));
    // The stored 6 becomes 1 on the island, while the record keeps its 6.
    EXPECT_EQ(TileAt({60, 60})->Elevator()->CurrentElevation, 1);
}

TEST_F(BuildPlay, AFragmentRisesFromTheSeaAndJoinsThePlayersMap)
{
    StartOnIsland();
    Value well = Record(Fountain, "-2$-41$0$0$0123");
    // A field that building does not need. The whole record is compared later, so it must reach
    // the player's map unchanged.
    well.Set("note", "kept");
    // Started but not awaited yet, so that the test can look at the tile while it is still below
    // the sea.
    const Task<> built = BuildMode_Generator::BuildFromMapSnapshot(
        {"fragment", Value::Map{{"21", well}, {"22", Record(Ground, "0$-40$0$0$0123")}}}, true);
    Wait(0.3);
    EXPECT_LT(Item("22").GetObject().Position().y, -1);
    Await(built);
    Wait(2.5);
    Screenshot("island/fragment");
    EXPECT_EQ(Item("22").GetObject().Position(), Vec3(0, 0, -40));
    EXPECT_EQ(ReadPlayer("maps/21"), well);
    EXPECT_EQ(ReadPlayer(PlayerCollectable::PathOf(Fountain))["owned"], 1);
    // Side 4 faces {0, -40}, where tile 22 now stands, so the older tile has no open edge there
    // any more.
    EXPECT_FALSE(TileAt({0, -39})->Morpher()->ShowsRock(4));
}
} // namespace
} // namespace tov
