/*
 * Plays the game against a server in a process of its own, with a proxy between them, so that the
 * game keeps one address while the server behind it is stopped and replaced. The world folder is
 * copied before a gift of 5 and put back after it. The running game must then fall back from 5 to
 * 0 and show the island of the earlier copy, without being launched again.
 */
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/player/PlayerManager.h"
#include "play/Playthrough.h"
#include "server/CuttingProxy.h"
#include "server/ServerProcess.h"

#include <csignal>

namespace tov
{
namespace
{
// Without a player manager this yields -1, which matches neither the 5 nor the 0 that the test
// waits for.
int Given()
{
    return PlayerManager::Instance() ? PlayerManager::Instance()->Donations.Reforestation : -1;
}

// The operator stops the server, puts an earlier copy of the world in its place and starts it again, while the game
// stays connected.
TEST_F(Playthrough, AGameConnectedThroughARestoreShowsTheWorldAsItNowIs)
{
    PreparePlayer({{"level", 20}, {"seeds/count", 100}, {"tutorial/resolutions/solo_objective", nullptr}});
    _options.embedded.reset();
    const std::filesystem::path world = _backendOptions.folder;
    const std::filesystem::path copy = _folder.Path() / "copy";
    test::CuttingProxy proxy(1 << 30, 1 << 30);
    std::optional<test::ServerProcess> server(std::in_place, world, std::vector<std::string>{},
                                              _backendOptions.gameData);
    const auto restartWith = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        // The server has to end before its files are replaced, and the target is emptied first so
        // that nothing written since the copy survives. Whichever way the copy goes, the new
        // server runs on the world folder, and the proxy must then be told its port.
        server->Wait(SIGTERM);
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        server.emplace(world, std::vector<std::string>{}, _backendOptions.gameData);
        proxy.ForwardTo(server->Port());
    };
    proxy.ForwardTo(server->Port());
    _options.server.url = proxy.Url();
    Launch();
    WaitForIsland();
    restartWith(world, copy);

    Tap("ImpactPanel/Give");
    WaitUntil([] { return !Impacts_Manager::Instance()->IsBusy() && Given() == 5; }, "the gift is made");
    Wait(1);
    restartWith(copy, world);
    WaitUntil([] { return Given() == 0; }, "the game reads the restored world", 60);
    WaitForIsland();
    EXPECT_EQ(PlayerManager::Instance()->Seeds(), 100);
    EXPECT_EQ(TextOf("FirstImpact/Percent"), "13%");
    Screenshot("app/restored");
}
} // namespace
} // namespace tov
