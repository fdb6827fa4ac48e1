/*
 * Plugs the island into the game through two functions in IslandModule: one registers item
 * templates and resources, the other fills a scene with the world, its managers and its controls.
 */
#include "game/Module.h"

#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/island/avatar/AvatarScene.h"
#include "game/island/avatar/CharacterCustomization.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/island/build/BuildModeScene.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/daynight/DayNightCycle.h"
#include "game/island/daynight/LampHalo.h"
#include "game/island/dealers/Dealer.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/world/Island_Utilities.h"
#include "game/island/world/ItemTemplates.h"
#include "game/island/zones/Zones_Manager.h"

namespace tov
{
namespace
{
void RegisterResources()
{
    // The templates come first; RegisterAvatarTile then extends one of them.
    item_templates::Register();
    RegisterAvatarTile();
    RegisterDealers();
    LampHalo::Register();
    RegisterGameTotem();
}

void AddToIsland(IslandScene& scene)
{
    // Built before the rest, since the zones, build mode, day and night and the avatar's controls
    // all take the world as an argument.
    const IslandWorld world = AddIslandWorld(scene.root);
    // The scene's manager gets its references here, as each part is created.
    scene.manager._zones_manager = AddZones(scene.root, world);
    scene.manager._dealers_manager = scene.root.AddChild("DealersManager").Add<DealersManager>();
    scene.manager._buildMode_Manager = AddBuildMode(scene, world);
    AddDayAndNight(scene.root, world);
    AddCharacterStudio(scene.root);
    AddAvatarControls(scene, world);
    AddPlayButton(scene.bottomCenter);
}
} // namespace

const Module IslandModule{.registerResources = RegisterResources, .addToIsland = AddToIsland};
} // namespace tov
