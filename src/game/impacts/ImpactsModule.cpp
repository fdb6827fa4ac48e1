#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/missions/MissionsScreen.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Item3D.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/impacts/orbs/OrbScreens.h"
#include "game/impacts/orbs/Orbes_Collectable.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/impacts/portal/Global_Manager.h"

namespace tov
{
namespace
{
void RegisterResources()
{
    RegisterMissionBoard();
    RegisterOrbCarrier();
}

void AddToRoot(AppManager& app)
{
    app._missionsManager = AddMissionServices(app.GetObject());
}

void AddToIsland(IslandScene& scene)
{
    scene.manager._missions_display = AddMissionsPopup(scene);
    scene.manager._orbes = AddOrbs(scene);
    scene.manager._global = scene.root.AddChild("Global_Manager").Add<Global_Manager>();
    scene.manager._impacts_Manager = scene.root.AddChild("Impacts_Manager").Add<Impacts_Manager>();
    scene.manager._dashboardManager = scene.root.AddChild("Dashboard_Manager").Add<Dashboard_Manager>();
    scene.manager._objectives_manager = scene.root.AddChild("Objectives_Manager").Add<Objectives_Manager>();
    scene.manager._impactListDisplay =
        scene.root.AddChild("Impact_SpawnedListDisplay").Add<Impact_SpawnedListDisplay>();
}
} // namespace

const Module ImpactsModule{.registerResources = RegisterResources, .addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov
