#include "game/Module.h"

#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/island/build/BuildModeScene.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/dealers/DealersManager.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/world/ItemTemplates.h"
#include "game/island/zones/Zones_Manager.h"

namespace tov
{
namespace
{
void AddToIsland(IslandScene& scene)
{
    const IslandWorld world = AddIslandWorld(scene.root);
    scene.manager._zones_manager = AddZones(scene.root, world);
    scene.manager._dealers_manager = scene.root.AddChild("DealersManager").Add<DealersManager>();
    scene.manager._buildMode_Manager = AddBuildMode(scene, world);
}
} // namespace

const Module IslandModule{.registerResources = item_templates::Register, .addToIsland = AddToIsland};
} // namespace tov
