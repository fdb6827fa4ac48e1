#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/impacts/objectives/Objectives_Manager.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/impacts/portal/Global_Manager.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    app._missionsManager = app.GetObject().AddChild("Missions_Manager").Add<Missions_Manager>();
}

void AddToIsland(IslandScene& scene)
{
    scene.manager._missions_display = scene.root.AddChild("Missions_Display").Add<Missions_Display>();
    scene.manager._orbes = scene.root.AddChild("OrbsPopupManager").Add<OrbsPopupManager>();
    scene.manager._global = scene.root.AddChild("Global_Manager").Add<Global_Manager>();
    scene.manager._impacts_Manager = scene.root.AddChild("Impacts_Manager").Add<Impacts_Manager>();
    scene.manager._dashboardManager = scene.root.AddChild("Dashboard_Manager").Add<Dashboard_Manager>();
    scene.manager._objectives_manager = scene.root.AddChild("Objectives_Manager").Add<Objectives_Manager>();
    scene.manager._impactListDisplay =
        scene.root.AddChild("Impact_SpawnedListDisplay").Add<Impact_SpawnedListDisplay>();
}
} // namespace

const Module ImpactsModule{.addToRoot = AddToRoot, .addToIsland = AddToIsland};
} // namespace tov
