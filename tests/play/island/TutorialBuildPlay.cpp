#include "engine/scene/Time.h"
#include "engine/ui/Rect.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory_Collectable_Item.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/services/App_IdentifiedObject.h"
#include "play/tutorial/TutorialPlay.h"

namespace tov
{
namespace
{
class TutorialBuild : public test::TutorialPlay
{
protected:
    // A newcomer with seeds follows the fox into build mode.
    void OpenBuildModeAsGuided()
    {
        StartNewcomer({{"seeds/count", 50}});
        WaitUntil([] { return StepOf("build") == 1; }, "the build flow waits for its fox", 5);
        TapFox("build");
        Tap("prompt dark/Continue");
        WaitFor("prompt lite");
        TapId("build_open_button");
    }
};

// What build mode does for the tutorial's placement: the lamp alone in the inventory, and a way out for a newcomer
// who cannot find where the hand shows.
TEST_F(TutorialBuild, TheInventoryOffersOnlyTheLampAndAButtonCompletesThePlacement)
{
    OpenBuildModeAsGuided();
    const double opened = Time::Now();
    WaitUntil([] { return StepOf("build") == 4; }, "the build mode opens", 5);
    TapId("build_inventory_button");
    WaitUntil([] { return StepOf("build") == 5; }, "the inventory opens", 5);
    Wait(1.5);
    std::vector<std::string> listed;
    for (const auto* card : World::Get().FindAll<BuildMode_Inventory_Collectable_Item>())
        listed.push_back(card->PlayerCollectableRef()->ID);
    EXPECT_EQ(listed, std::vector<std::string>{"ge_age_Un_Lampadaire1"});

    TapId("inventory_tuto_card");
    WaitUntil([] { return StepOf("build") == 6; }, "the lamp is picked", 5);
    const Ref<DynTile_Manager> lamp = BuildMode_Manager::Instance()->TileSpawner()->CurrentTile;
    ASSERT_TRUE(lamp);
    // Ten seconds after build mode opened.
    WaitUntil([opened] { return Time::Now() > opened + 9.8; }, "almost ten seconds pass");
    EXPECT_FALSE(IsShown("BuildHelp/AutoComplete"));
    WaitFor("BuildHelp/AutoComplete", 0.4);
    Wait(0.4);
    Screenshot("island/tutorial-auto-complete");
    Tap("BuildHelp/AutoComplete");
    WaitUntil([] { return StepOf("build") == 7; }, "the lamp is placed", 6);
    EXPECT_EQ(lamp->Cell(), Int2(-6, -37));
    EXPECT_FALSE(IsShown("BuildHelp/AutoComplete"));
}
// The window changes its size while the guide holds the inventory's button above the dimmed build mode.
TEST_F(TutorialBuild, TheLiftedButtonFollowsItsPlaceWhenTheWindowChangesItsSize)
{
    OpenBuildModeAsGuided();
    WaitUntil([] { return StepOf("build") == 4; }, "the build mode opens", 5);
    Wait(1.5);
    Object& button = App_IdentifiedObject::GetById("build_inventory_button")->GetObject();
    const auto awayFromItsPlace = [&] {
        return glm::distance(Rect::Of(button).ScreenBox().Center(), Rect::Of(*Find("FocusGap")).ScreenBox().Center());
    };
    EXPECT_LT(awayFromItsPlace(), 2);
    const Int2 own = ScreenSize();
    for (const Int2 size : {Int2(412, 960), Int2(540, 720), own})
    {
        LayOutAt(size);
        Step(2);
        EXPECT_LT(awayFromItsPlace(), 2) << size.x << " x " << size.y;
    }
}

// A newcomer who lingers in the inventory: the button waits for the hand, whose placement it finishes.
TEST_F(TutorialBuild, TheHelpingButtonWaitsForTheHand)
{
    OpenBuildModeAsGuided();
    WaitUntil([] { return StepOf("build") == 4; }, "the build mode opens", 5);
    TapId("build_inventory_button");
    WaitUntil([] { return StepOf("build") == 5; }, "the inventory opens", 5);
    Wait(11);
    EXPECT_FALSE(IsShown("BuildHelp/AutoComplete"));
    TapId("inventory_tuto_card");
    WaitFor("BuildHelp/AutoComplete", 2);
}
} // namespace
} // namespace tov
