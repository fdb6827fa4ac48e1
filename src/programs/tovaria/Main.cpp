/*
 * Starts the game in a window, or without one to write the item icons into a folder and quit. The
 * command line and the environment fill one GameOptions, on which both the choice and the game
 * rest. An engine is made before its game in either case, and so outlives it.
 */
#include "core/Files.h"
#include "core/Log.h"
#include "core/LogFile.h"
#include "engine/Engine.h"
#include "engine/scene/World.h"
#include "game/Game.h"
#include "game/devtools/ScreenShotManager.h"
#include "programs/tovaria/Start.h"

#include <CLI/CLI.hpp>

namespace
{
// Follows the XDG convention: an empty XDG_DATA_HOME counts as unset, and then ~/.local/share is
// used. Without a HOME either, the path starts at the working directory.
std::filesystem::path DefaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tovaria";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/tovaria";
}

// From this build's content, on a device and a world that last no longer than the call.
bool RenderIcons(const std::filesystem::path& folder)
{
    // Declared first, so it is destroyed last, after the game that keeps its data there.
    const tov::TemporaryFolder device;
    tov::Engine engine({.window = {.headless = true}});
    const tov::Game game({.dataFolder = device.Path(), .firstScene = tov::scenes::Icons, .iconFolder = folder});
    // Steps by a fixed thirtieth of a second, whatever time the drawing really takes, until
    // something asks the engine to quit.
    while (!engine.IsQuitting())
        engine.Step(1.0 / 30);
    // Quitting alone does not prove success, so the manager is asked whether it finished.
    return tov::World::Get().Find<tov::ScreenShotManager>()->IsComplete();
}
} // namespace

int main(int argc, char** argv)
{
    tov::GameOptions options{.dataFolder = DefaultDataFolder()};
    tov::platform::GoogleSettings& google = options.platform.google;

    CLI::App command("Tovaria: tend an island, win seeds in its minigames and give them to the causes on it.");
    command.set_version_flag("--version", TOVARIA_VERSION);
    command.add_option("--data-dir", options.dataFolder, "The folder that holds everything of this device")
        ->capture_default_str();
    command.add_option("--server", options.server.url, "A tovaria-server to join, as http(s)://host:port");
    command
        .add_option("--trust", options.server.trustedCertificates, "Certificate authorities to trust for that server")
        ->check(CLI::ExistingFile);
    command.add_option("--google-client-id", google.clientId, "Switches Google sign-in on")
        ->envname("TOVARIA_GOOGLE_CLIENT_ID");
    command.add_option("--google-issuer", google.issuer, "The OpenID Connect issuer")->capture_default_str();
    // The editor and the icons each want a first scene of their own, so the parser refuses the two
    // together.
    CLI::Option* editor = command.add_flag_callback(
        "--editor", [&] { options.firstScene = tov::scenes::Editor; }, "Opens the editor of players' records");
    command.add_option("--render-icons", options.iconFolder, "Writes a picture of each item into this folder")
        ->excludes(editor);
    CLI11_PARSE(command, argc, argv);
    // Not offered as an option, since a command line shows in the machine's list of processes.
    if (const char* secret = std::getenv("TOVARIA_GOOGLE_CLIENT_SECRET"))
        google.clientSecret = secret;

    try
    {
        // Comes before the log is opened, so that rendering icons does not create the player's
        // data folder.
        if (!options.iconFolder.empty())
            return RenderIcons(options.iconFolder) ? 0 : 1;
        tov::KeepTheGameLog(options.dataFolder);
        tov::Engine engine({.window = {.title = "Tovaria"}});
        const tov::Game game(options);
        engine.Run();
        return 0;
    }
    catch (const std::exception& error)
    {
        tov::log::Error("{}", error.what());
        return 1;
    }
}
