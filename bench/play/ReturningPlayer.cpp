/*
 * Sets up a device folder with a settled player for the benchmarks that start the game from it,
 * and tells when the island can be played.
 */
#include "ReturningPlayer.h"

#include "engine/scene/World.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "play/SettledPlayer.h"

namespace tov::bench
{
GameOptions DeviceIn(const std::filesystem::path& folder)
{
    GameOptions options;
    options.dataFolder = folder;
    options.platform.language = "en";
    options.platform.launcher = [](const std::string&) { return true; };
    return options;
}

void PrepareReturningPlayer(const std::filesystem::path& folder)
{
    GameOptions options = DeviceIn(folder);
    // Only the preparation uses this backend object. A game started later with DeviceIn gets the
    // folder alone, so the player must come from what was stored there.
    options.embedded = std::make_shared<backend::EmbeddedBackend>(Game::LocalBackend(folder / "backend", {}),
                                                                  backend::EmbeddedBackend::Mode::Pumped);
    test::PrepareSettledPlayer(options, {{"level", 8}, {"seeds/count", 120}});
}

bool IsOnIsland()
{
    // The manager is tested before it is used, so this can be asked on any frame, even before one
    // exists.
    return World::Get().SceneName() == scenes::Island && IslandBuilder_SceneManager::Instance() &&
           IslandBuilder_SceneManager::Instance()->IsInitialized() && !App_Loading::IsLoading();
}
} // namespace tov::bench
