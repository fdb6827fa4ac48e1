/*
 * Plugs the arena into the game through two hooks, one for the application root and one for the
 * arena's own scene.
 */
#include "game/Module.h"
#include "game/app/startup/AppManager.h"
#include "game/arena/ArenaScene.h"
#include "game/arena/minigame/WordDisplayer.h"

namespace tov
{
namespace
{
void AddToRoot(AppManager& app)
{
    AddWordDisplayer(app.GetObject());
}

void AddToArena(Object& root)
{
    // Comes first, because it creates the managers that the builders below fill.
    ArenaScene scene(root);
    AddArenaStage(scene);
    AddTopBar(scene);
    AddArenaEffects(scene);
    AddEnergyDuel(scene);
    AddMatchmakingScreen(scene);
}
} // namespace

const Module ArenaModule{.addToRoot = AddToRoot, .addToArena = AddToArena};
} // namespace tov
