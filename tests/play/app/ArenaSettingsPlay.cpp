/*
 * Opens and closes the settings during a match and checks that a solo game pauses meanwhile while
 * a duel runs on.
 */
#include "play/arena/ArenaPlaythrough.h"

namespace tov
{
using ArenaSettings = ArenaPlaythrough;

TEST_F(ArenaSettings, HoldASoloGameWhileOpenButNeverADuel)
{
    for (const VezivuvGameMode mode : {VezivuvGameMode::Solo, VezivuvGameMode::Multi})
    {
        const bool isSolo = mode == VezivuvGameMode::Solo;
        // A folder for each mode, so the duel does not start on the device state that the solo
        // game left.
        _options.dataFolder = _folder.Path() / (isSolo ? "solo" : "duel");
        StartMatch("abeilles", mode);
        Tap("SettingsButton");
        Wait(0.6);
        EXPECT_EQ(MiniGame::GameInPause(), isSolo);
        if (isSolo)
            Screenshot("app/settings-arena");
        Tap("Settings/Close");
        Wait(0.4);
        EXPECT_FALSE(MiniGame::GameInPause());
        Quit();
    }
}
} // namespace tov
