#include "core/Log.h"
#include "engine/Engine.h"
#include "game/Game.h"

#include <CLI/CLI.hpp>

namespace
{
std::filesystem::path DefaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tovaria";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/tovaria";
}
} // namespace

int main(int argc, char** argv)
{
    tov::GameOptions options{.dataFolder = DefaultDataFolder()};
    tov::platform::GoogleSettings& google = options.platform.google;

    CLI::App command("Tovaria: tend an island, play for seeds and give them to the planet.");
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
    CLI11_PARSE(command, argc, argv);
    if (const char* secret = std::getenv("TOVARIA_GOOGLE_CLIENT_SECRET"))
        google.clientSecret = secret;

    try
    {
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
