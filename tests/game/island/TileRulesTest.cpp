/*
 * Checks the rules of building on the island: how a stored placement is read and written back,
 * where a new item is aimed, how an edit ends, which missions a new item counts for and which
 * shape a tile's corner takes. These are plain functions, tested with tables of cases. The last
 * two tests need a stage, because random decoration and the camera's follower work over frames.
 */
#include "game/island/build/BuildMode_Placement.h"
#include "game/island/build/MapRecord.h"
#include "game/island/build/tile/DynTile_Decorations.h"
#include "game/island/build/tile/DynTile_Morpher.h"
#include "game/island/camera/CopyLocation.h"
#include "main/TestLog.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
TEST(Placement, ReadsWhatDevicesHaveStoredAndWritesItPlainly)
{
    test::ExpectError("TileSpawner : float can't parse : high");
    // A decimal comma is accepted in whole positions. The third field is held between 0 and 4, so
    // 6 becomes 4 and -2 becomes 0, and it may be written as 0.2e1. The word "high" is reported
    // and read as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"12$-3$2$2$2031", "12$-3$2$2$2031"}, {"-6,0$-37,0$0$0$", "-6$-37$0$0$"}, {"1$2$6$3$0123", "1$2$4$3$0123"},
        {"1$2$-2$1$0123", "1$2$0$1$0123"},    {"1$2$ 0.2e1$1$3", "1$2$2$1$3"},    {"1$2$high$1$3", "1$2$0$1$3"},
    };
    for (const auto& [stored, written] : cases)
        EXPECT_EQ(Placement::Parse(stored).value().ToText(), written);
    // Here the placement is refused as a whole: a separator is missing, a position is no whole
    // number, the fourth field is a letter, or a position is too large, even though it still fits
    // in 32 bits.
    for (const char* malformed : {"", "1$2$0$0", "a$2$0$0$", "1$2.5$0$0$", "1$2$0$x$", "2147483647$2$0$0$"})
        EXPECT_FALSE(Placement::Parse(malformed)) << malformed;
}

TEST(PlacementRules, ANewItemIsAimedWhereItWasMeantEvenOnAnotherItem)
{
    const Vec3 previous{4, 0, -30};
    // Without automatic placing the aim stays where it was. With it the aim moves along x by the
    // item's side, from 4 to 7 for a side of 3, unless a place is given, which then wins.
    const std::tuple<bool, int, std::optional<Vec3>, Vec3> cases[] = {
        {false, 2, std::nullopt, {4, 0, -30}},
        {true, 1, std::nullopt, {5, 0, -30}},
        {true, 3, std::nullopt, {7, 0, -30}},
        {true, 2, Vec3(-3, 0, -35), {-3, 0, -35}},
    };
    for (const auto& [isAuto, side, given, aimed] : cases)
        EXPECT_EQ(placement::Aim(previous, isAuto, side, given), aimed) << isAuto << " " << side;
}

TEST(PlacementRules, AnEditEndsByItsStateAndWhetherItsPlaceIsTaken)
{
    using enum DynTile_Manager::StateEnum;
    using enum placement::Ending;
    // A taken place costs a new item its existence but sends a moved one back to its start. An
    // unavailable item is discarded even on a free place, and a placed one stays whatever the
    // place holds.
    const std::tuple<DynTile_Manager::StateEnum, bool, placement::Ending> cases[] = {
        {wipbuild, false, Stay},      {wipbuild, true, Discard}, {unavailable, false, Discard},
        {unavailable, true, Discard}, {wipmodif, false, Stay},   {wipmodif, true, ReturnToStart},
        {placed, true, Stay},
    };
    for (const auto& [state, occupied, ending] : cases)
        EXPECT_EQ(placement::EndOfEdit(state, occupied), ending) << static_cast<int>(state) << " " << occupied;

    EXPECT_TRUE(placement::TakesCopy(true, false));
    EXPECT_FALSE(placement::TakesCopy(true, true));
    EXPECT_FALSE(placement::TakesCopy(false, false));
}

TEST(PlacementRules, ANewItemCountsForItsIdTypeAndBiotopeAndPropsForDecoration)
{
    const auto itemOf = [](std::string typeId, std::string typeName) {
        Collectable item;
        item.ID = "ge_age_Un_Lampadaire1";
        item.Type =
            std::make_shared<InventoryType>(InventoryType{.ID = std::move(typeId), .Name = std::move(typeName)});
        item.Biotope = std::make_shared<InventoryBiotope>(InventoryBiotope{.ID = "age"});
        return item;
    };
    const std::vector<std::string> plain{"P_ge_age_Un_Lampadaire1", "P_lamp", "P_age", "spawn_collectable"};
    EXPECT_EQ(placement::MissionTrackers(itemOf("lamp", "Lights")), plain);
    std::vector<std::string> props = plain;
    props.emplace_back("P_deco");
    EXPECT_EQ(placement::MissionTrackers(itemOf("lamp", "Props")), props);
    // The type's own tracker differs from "P_deco" only in case, so the extra entry at the end
    // must not be added.
    props[1] = "P_Deco";
    props.pop_back();
    EXPECT_EQ(placement::MissionTrackers(itemOf("Deco", "Props")), props) << "counted once, whatever the case";
}

TEST(TileShape, ACornerFollowsItsThreeNeighbours)
{
    // By the previous side, the diagonal and the next side, as the bits 1, 2 and 4.
    const std::string_view shapes[] = {"", "FL", "C", "CR", "FR", "F", "CL", "F"};
    // With both sides present the corner is "F" whether or not the diagonal is there (5 and 7).
    // The diagonal changes the shape when at most one side is present: 1 gives "FL" and 3 gives
    // "CR".
    for (int bits = 0; bits < 8; ++bits)
        EXPECT_EQ(DynTile_Morpher::CornerShape(bits & 1, bits & 2, bits & 4), shapes[bits]) << bits;
}

TEST(Decoration, AChanceOfOneNeverStaysAndOneOverAHundredAlways)
{
    test::Stage stage;
    // Three hundred flowers make it likely that a chance which is off by one at either end shows
    // up as a wrong count.
    for (const auto [chance, survivors] : {std::pair{1, 0}, {101, 300}})
    {
        Object& meadow = stage.Scene().AddChild("Meadow");
        for (int i = 0; i < 300; ++i)
            meadow.AddChild("Flower").Add<DynTile_RandomActivator>().Chance = chance;
        stage.Step();
        EXPECT_EQ(meadow.ChildCount(), survivors);
    }
}

TEST(CopyLocation, CatchesUpWithoutOvershooting)
{
    test::Stage stage;
    Object& follower = stage.Scene().AddChild("Follower");
    auto& spring = follower.Add<CopyLocation>();
    spring.SetTarget(stage.Scene().AddChild("Target").SetPosition({8, 0, 0}));
    // The follower is to rest at the target plus the offset, 8 + 2 = 10.
    spring._offset = {2, 0, 0};
    stage.Step();
    // The first frame covers less than a tenth of the way, so the follower eases in and does not
    // jump.
    EXPECT_LT(follower.Position().x, 1);
    // The position is checked before each step, and the first overshoot ends the test.
    for (int frame = 0; frame < 45; ++frame, stage.Step())
        ASSERT_LE(follower.Position().x, 10);
    EXPECT_NEAR(follower.Position().x, 10, 0.01);
}
} // namespace
} // namespace tov
