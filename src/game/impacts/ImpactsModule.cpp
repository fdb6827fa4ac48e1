/*
 * Plugs the impacts feature into the game through three hooks: one registers its resources, one
 * adds the mission services to the app's object, and one builds the island's part. The island hook
 * stores what it creates in the scene's manager, where other code can reach it.
 */
#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/buildings/FirstImpactProgressBar.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/counts/Impact_GlobalCommunityDisplay.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/missions/MissionsScreen.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Item3D.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/objectives/CurrentImpactObjectiveButton.h"
#include "game/impacts/objectives/ObjectivesScreen.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/impacts/orbs/OrbScreens.h"
#include "game/impacts/orbs/Orbes_Collectable.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/impacts/portal/Global_Manager.h"
#include "game/impacts/portal/PortalScreen.h"

namespace tov
{
namespace
{
void RegisterResources()
{
    RegisterMissionBoard();
    RegisterOrbCarrier();
    RegisterImpactBuildings();
    RegisterPortal();
}

void AddToRoot(AppManager& app)
{
    app._missionsManager = AddMissionServices(app.GetObject());
}

void AddToIsland(IslandScene& scene)
{
    AddImpactBuildings(scene);
    scene.manager._missions_display = AddMissionsPopup(scene);
    scene.manager._orbes = AddOrbs(scene);
    scene.manager._global = AddPortalPanel(scene.root);
    // The objectives have to be made before the button, which takes the manager by reference from
    // this field.
    scene.manager._objectives_manager = AddObjectives(scene);
    AddObjectiveButton(scene.rightButtons, *scene.manager._objectives_manager);
    scene.manager._dashboardManager = AddDashboard(scene);

    // The community's panel takes the place of a newcomer's bar.
    const kit::Box community = AddCommunityPanel(scene.mainUi).Hidden();
    AddFirstImpactBar(scene.mainUi, scene.rightButtons)
        .OnProgressBarDestroyed.Add(community.Root(), [&panel = community.Root()] { panel.SetActive(true); });
}
} // namespace

const Module ImpactsModule{.registerResources = RegisterResources, .addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov
