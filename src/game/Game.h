#pragma once

#include "backend/client/Client.h"
#include "backend/client/EmbeddedBackend.h"
#include "core/Service.h"
#include "game/Scenes.h"
#include "platform/Platform.h"

namespace tov
{
struct GameOptions
{
    // Holds everything of one device.
    std::filesystem::path dataFolder;
    // A server to join. Without one, the backend runs in this process.
    backend::Remote server;
    // The backend to use instead of starting one in the data folder.
    std::shared_ptr<backend::EmbeddedBackend> embedded;
    platform::PlatformSettings platform;
    std::string firstScene = scenes::Start;
    // Where the icon scene writes its pictures.
    std::filesystem::path iconFolder;
};

// Ties the running engine to a device and a backend, registers the scenes and opens the first.
class Game : public Service<Game>
{
public:
    explicit Game(GameOptions options);
    ~Game() override;

    backend::Client& Client() { return *_client; }

    // A backend in that folder, on this build's content.
    static backend::ServiceOptions LocalBackend(const std::filesystem::path& folder,
                                                const platform::GoogleSettings& google);

private:
    void BeginFrame();

    platform::Platform _platform;
    std::unique_ptr<backend::Client> _client;
};

inline backend::Client& Backend()
{
    return Game::Get().Client();
}
} // namespace tov
