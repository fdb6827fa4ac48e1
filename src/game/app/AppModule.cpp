/*
 * Supplies the app subsystem's steps: tutorial prompts as resources, settings with world effects
 * and the rating window on the island, and settings alone in the arena.
 */
#include "game/Module.h"

#include "game/app/prompts/TutorialPrompts.h"
#include "game/app/rating/Player_Rating.h"
#include "game/app/settings/SettingsManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/app/widgets/VFXManager.h"

namespace tov
{
namespace
{
void AddToIsland(IslandScene& scene)
{
    AddSettings(scene.root);
    AddWorldEffects(scene.root);
    AddSettingsButton(scene.rightButtons);
    scene.manager._player_rating = AddRatingWindow(scene.root);
}

void AddToArena(Object& scene)
{
    AddSettings(scene);
}
} // namespace

// addToRoot is left out and stays null, so the application root gets nothing from this module.
const Module AppModule{
    .registerResources = RegisterTutorialPrompts, .addToIsland = AddToIsland, .addToArena = AddToArena};
} // namespace tov
