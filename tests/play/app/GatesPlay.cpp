/*
 * Covers the panels that stand between a player and the game: maintenance, a required update and a
 * lost connection. Each test writes to the embedded backend or takes it offline, and expects the
 * game to follow.
 */
#include "play/Playthrough.h"

#include "game/app/BuildSettings.h"

namespace tov
{
using Gates = Playthrough;

TEST_F(Gates, MaintenanceCoversTheRunningGameForGood)
{
    StartOnIsland();
    // The text is in place before the switch, so the next write changes nothing but Code.
    Write("Data/1_7_3/Prod/Online/android", Value::Map{{"Code", false}, {"Text", "Back at noon."}});
    Wait(0.5);
    Write("Data/1_7_3/Prod/Online/android/Code", true);
    Wait(0.5);
    EXPECT_EQ(TextOf("Maintenance/Message"), "Back at noon.");

    // This test never sets Code back, yet expects the restarted game to be uncovered; the player's
    // own record then brings the panel.
    Write("Data/1_7_3/Prod/Online/android/Text", "p_maintenance_text");
    Restart();
    EXPECT_FALSE(IsShown("Maintenance"));
    WritePlayer("technicalData/maintenance", true);
    Wait(0.5);
    Screenshot("app/maintenance");
    Tap("Maintenance/Quit");
    EXPECT_TRUE(Engine::Get().IsQuitting());
}

TEST_F(Gates, AnOldAppStopsAtTheUpdatePanel)
{
    // Without the game's page on a store the panel only says to update; with one, its button leads there.
    PreparePlayer();
    // Needs a comparison by number: 10 is above 3, although "1.7.10" sorts before "1.7.3" as text.
    Write("Data/Versioning/android/Code", "1.7.10");
    for (const std::string store : {"", "https://store.test/tovaria"})
    {
        SCOPED_TRACE(store);
        Write("Data/AppLinks/android", store);
        Launch();
        Wait(3);
        EXPECT_EQ(World::Get().SceneName(), scenes::Start);
        EXPECT_TRUE(IsShown("Update/Text"));
        if (store.empty())
        {
            Screenshot("app/update");
            EXPECT_FALSE(IsShown("Update/OpenStore"));
        }
        else
        {
            Tap("Update/OpenStore");
            // Exactly one address, so the round without a store must have opened none.
            EXPECT_THAT(_openedAddresses, testing::ElementsAre(store));
        }
        Quit();
    }
}

TEST_F(Gates, TheNoConnectionPanelFollowsTheBackend)
{
    StartOnIsland();
    Server().SetOnline(false);
    WaitFor("NoConnection", 15);
    Wait(0.5);
    Screenshot("app/no-connection");
    Server().SetOnline(true);
    WaitUntilGone("NoConnection", 15);
}
} // namespace tov
