/*
 * Starts the game on one device and one backend, and builds its scenes from the steps that the
 * modules offer. The constructor connects, registers scenes and resources, and only then loads the
 * first scene. After that BeginFrame runs at the start of each engine frame, stepping the platform
 * before the client.
 */
#include "game/Game.h"

#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/scene/World.h"
#include "game/Module.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandScene.h"
#include "game/app/startup/StartScene.h"
#include "game/devtools/ScreenShotManager.h"
#include "game/devtools/editor/DatabaseEditor_Loader.h"

namespace tov
{
namespace
{
constexpr const Module* Modules[] = {&AppModule,   &PlayerModule,    &IslandModule,     &ImpactsModule, &HubModule,
                                     &ArenaModule, &MinigamesModule, &VolunteersModule, &TutorialModule};

// Runs one step of the modules in table order and skips those that leave it null. The arguments
// are passed as references, so the modules all build on the same object.
template <class Step, class... Args>
void RunInEveryModule(Step Module::* step, Args&... args)
{
    for (const Module* module : Modules)
        if (module->*step)
            (module->*step)(args...);
}

AppManager& AddFullRoot(Object& scene)
{
    AppManager& app = AddApplicationRoot(scene);
    RunInEveryModule(&Module::addToRoot, app);
    return app;
}

void RegisterScenes(World& world, const GameOptions& options)
{
    world.RegisterScene(scenes::Start, [](Object& scene) {
        AddFullRoot(scene);
        AddStartBackdrop(scene);
    });
    world.RegisterScene(scenes::Island, [](Object& scene) {
        IslandScene island(scene);
        RunInEveryModule(&Module::addToIsland, island);
    });
    world.RegisterScene(scenes::Arena, [](Object& scene) { RunInEveryModule(&Module::addToArena, scene); });
    world.RegisterScene(scenes::Editor, BuildEditorScene);
    // The folder is captured by copy, because the options do not outlive the constructor.
    world.RegisterScene(scenes::Icons, [folder = options.iconFolder](Object& scene) {
        BuildIconScene(scene, AddFullRoot(scene), folder);
    });
}

platform::PlatformSettings WithClipboard(platform::PlatformSettings settings)
{
    settings.clipboard = [](const std::string& text) {
        Window::Get().SetClipboard(text);
        return true;
    };
    return settings;
}

// Picks the backend in a fixed order: a server address wins over an embedded backend that was
// passed in, and only without both is one started in "backend" under the data folder.
std::unique_ptr<backend::Client> Connect(const GameOptions& options, const std::string& deviceId)
{
    // An editor's sign-in is not kept: it would replace the player's, which may be their only key.
    const bool isPlayer = options.firstScene != scenes::Editor;
    const backend::Device device{deviceId, isPlayer ? options.dataFolder / "sign-in.json" : ""};
    if (!options.server.url.empty())
        return std::make_unique<backend::Client>(options.server, device);
    if (options.embedded)
        return std::make_unique<backend::Client>(options.embedded, device);
    const backend::ServiceOptions local = Game::LocalBackend(options.dataFolder / "backend", options.platform.google);
    return std::make_unique<backend::Client>(std::make_shared<backend::EmbeddedBackend>(local), device);
}
} // namespace

// _client needs the device id from _platform, so _platform must stay declared before it in the
// class: members are initialized in that order.
Game::Game(GameOptions options)
    : _platform(options.dataFolder, WithClipboard(options.platform)), _client(Connect(options, _platform.Device().id))
{
    Engine::Get().FrameBegan.Add(*this, &Game::BeginFrame);
    RegisterScenes(World::Get(), options);
    RunInEveryModule(&Module::registerResources);
    World::Get().LoadScene(options.firstScene);
}

Game::~Game()
{
    // Runs before the members are destroyed, so the client and the platform still exist while the
    // engine shuts down.
    Engine::Get().ShutDown();
}

backend::ServiceOptions Game::LocalBackend(const std::filesystem::path& folder, const platform::GoogleSettings& google)
{
    // The content lies beside the program's folder: a program in /app/bin reads
    // /app/content/data.json.
    const std::filesystem::path content = ProgramFolder().parent_path() / "content";
    backend::ServiceOptions options{.folder = folder, .gameData = content / "data.json", .files = content / "files"};
    options.google.clientId = google.clientId;
    options.google.issuer = google.issuer;
    return options;
}

void Game::BeginFrame()
{
    _platform.Step(Time::RealDelta());
    _client->Pump();
    // A scene without an application root has no account manager to tell, so both are checked.
    if (_client->TakeWorldReplaced())
        if (const Ref<AppManager> app = AppManager::Instance(); app && app->AuthManager())
            app->AuthManager()->ReadTheWorldAnew();
}
} // namespace tov
