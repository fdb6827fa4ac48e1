/*
 * Checks what build mode hides and shows around it, and which cards the inventory lists for a
 * filter and a biotope. The tests go in through the buttons that a player taps and read the list
 * from the card components that exist in the world. Cards are replaced some time after a tap, so a
 * check needs a wait before it. What build mode switched off must come back once it is closed.
 */
#include "engine/physics/Collider.h"
#include "engine/ui/Rect.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"
#include "game/island/world/Button3D.h"
#include "play/island/BuildPlay.h"

namespace tov
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::UnorderedElementsAre;

// The ids of the cards that exist at this moment, in the order in which the world returns them. It
// does not wait, so after a tap the caller has to give the list time to change.
std::vector<std::string> ListedItems()
{
    std::vector<std::string> ids;
    for (const auto* card : World::Get().FindAll<BuildMode_Inventory_Collectable_Item>())
        ids.push_back(card->PlayerCollectableRef()->ID);
    return ids;
}

TEST_F(BuildPlay, BuildModeTakesOverTheScreenAndExplainsItself)
{
    StartOnIsland();
    Tap("BottomLeft/Build");
    Wait(1);
    EXPECT_FALSE(IsShown("BottomLeft/Build"));
    EXPECT_FALSE(IsShown("Counters/Seeds"));
    EXPECT_TRUE(Scene().Find("Grid")->IsActive());
    Tap("OpenLegend");
    Screenshot("island/build-mode");
    Tap("CloseLegend");
    EXPECT_FALSE(IsShown("Legend"));

    Tap("Indications/Guide");
    WaitFor("BuildingPage");
    Tap("BuildGuide/Tabs/Zones");
    Wait(0.3);
    EXPECT_FALSE(IsShown("BuildingPage"));
    Screenshot("island/guide");
    Tap("BuildGuide/Close");

    Tap("BuildControls/Close");
    WaitFor("BottomLeft/Build");
    WaitFor("Counters/Seeds");
    EXPECT_FALSE(Scene().Find("Grid")->IsActive());
}

TEST_F(BuildPlay, AButtonOnTheIslandAnswersExceptInBuildMode)
{
    StartOnIsland();
    Object& icon = Item("ge_age_Banc").CollectableSpawner()->Model()->AddChild("Icon");
    // A plain child that does nothing itself. It lets the test see whether the icon's content is
    // switched off.
    const Object& picture = icon.AddChild("Picture");
    icon.Add<BoxCollider>(Vec3(1.2f));
    int clicks = 0;
    icon.Add<Button3D>().OnClick.Add(*this, [&] { ++clicks; });
    TapItemPart("ge_age_Banc", "Icon");
    EXPECT_EQ(clicks, 1);

    Tap("BottomLeft/Build");
    EXPECT_FALSE(picture.IsActive());
    // The tap that selects the bench reaches the item and not its button: the count at the end is
    // still the 1 from before build mode.
    EXPECT_EQ(Select("ge_age_Banc").CollectableId, "ge_age_Banc");
    UseTool("Done");
    EXPECT_TRUE(picture.IsActive());
    EXPECT_EQ(clicks, 1);
}

TEST_F(BuildPlay, TheInventoryListsByBiotopeAndFilter)
{
    StartOnIsland({{"level", 8},
                   InStock("ge_her_Rucher", 1),
                   InStock("ge_nes_ani_volunteers_center", 1),
                   InStock("ge_age_Manege", 2)});
    // A record that arrives while the game runs is listed like the others.
    const auto [path, fountains] = InStock(Fountain, 3);
    WritePlayer(path, fountains);
    OpenInventory();
    Screenshot("island/inventory");
    EXPECT_NEAR(Rect::Of(*Find("Inventory/Sheet")).ScreenBox().max.y, 0.8f * Screen::Height(), 1);
    EXPECT_EQ(ListedItems().front(), Ground);
    EXPECT_EQ(TextOf("ge_age_Un_Terrain/Count"), "∞");
    EXPECT_EQ(TextOf("ge_age_Fontaine/Count"), "3");
    EXPECT_TRUE(IsShown("ge_age_Manege/Foil"));
    EXPECT_FALSE(IsShown("ge_age_Un_Lampadaire1/Foil"));
    EXPECT_THAT(ListedItems(), Not(Contains("ge_age_Puits")));
    EXPECT_THAT(TextOf("Biotopes/es/LockContainer"), testing::EndsWith(" 12"));

    // Chooses a filter, gives the cards half a second, then reads them. Some calls below drop the
    // result and use it just to switch.
    const auto filter = [this](const std::string& id) {
        Tap("Filters/" + id);
        Wait(0.5);
        return ListedItems();
    };
    // The first list left this item out, and All brings it in. Times(1) also fails if it gets two
    // cards.
    EXPECT_THAT(filter("All"), Contains("ge_age_Puits").Times(1));
    Screenshot("island/inventory-all");
    const Rect& farCard = Rect::Of(*Find("Inventory/ge_nes_Mouton"));
    BuildMode_Manager::Instance()->Inventory()->SnapTo(farCard);
    Wait(1.2);
    // Once the scroll has settled, the middle of the card must match the middle of the list within
    // 2 pixels.
    EXPECT_NEAR(farCard.ScreenBox().Center().y, Rect::Of(*Find("Inventory/List")).ScreenBox().Center().y, 2);

    // The second choice comes while the first is still being listed.
    Tap("Filters/Possessed");
    // Possessed was tapped directly, without the half second that the helper would wait. A single
    // id shows that no card of that first choice slipped into the second list.
    EXPECT_THAT(filter("Impact"), ElementsAre("ge_her_Rucher"));
    // The volunteer centers of the player's level are in stock too.
    EXPECT_THAT(filter("Dealer"), UnorderedElementsAre("ge_her_abe_volunteers_center", "ge_nes_ani_volunteers_center",
                                                       "ge_rie_dec_volunteers_center"));

    Tap("Biotopes/nc/Tab");
    Wait(0.5);
    // The tab also drops the Dealer filter: nc has nothing under that filter, as the next step
    // shows, yet its terrain is listed here.
    EXPECT_THAT(ListedItems(), ElementsAre("nc_ase_Un_Terrain"));
    filter("Dealer");
    EXPECT_TRUE(IsShown("Inventory/Empty"));
    filter("All");
    BuildMode_Manager::Instance()->Inventory()->SnapTo(Rect::Of(*Find("nc_amp_Tente")));
    Wait(1.2);
    EXPECT_TRUE(IsShown("nc_amp/LockContainer"));
    Screenshot("island/inventory-locked");

    Tap("Inventory/Close");
    WaitUntilGone("Inventory/Sheet");
}
} // namespace
} // namespace tov
