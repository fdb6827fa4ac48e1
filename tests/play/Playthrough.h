#pragma once

#include "core/Files.h"
#include "game/Game.h"
#include "main/TestLog.h"
#include "support/Stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::test
{
// The real game on a temporary device, with a stepped clock and a fixed seed. A playthrough may prepare the database
// and read anything, but it acts through input alone.
//
//     TEST_F(Playthrough, APlayerOpensTheShop)
//     {
//         StartOnIsland({{"level", 5}, {"seeds/count", 100}});
//         Tap("Counters/Seeds/Plus");
//         Screenshot("player/shop");
//     }
class Playthrough : public Stage, public testing::Test
{
public:
    // Starts the game as it is on this device; on a fresh one that leads to the sign-in panel.
    void Launch();
    // Makes a player who is past the intro video, the tutorial and today's gift, with these further values in their
    // record (the keys are paths), and plays until the island is ready.
    void StartOnIsland(Value::Map record = {});
    // The same without starting the game, for writing more before Launch.
    void PreparePlayer(Value::Map record = {});
    void WaitForIsland();
    // Quits, lets that much time pass and launches again, up to the island if `toIsland`.
    void Restart(double secondsAway = 0, bool toIsland = true);
    void Quit();
    // Lets time pass while the game is minimised.
    void SkipTime(double seconds);

    // The database, past its rules: from the environment's root, and from the player's record.
    backend::EmbeddedBackend& Server();
    Value Read(std::string_view path) { return Server().Read(path); }
    void Write(std::string_view path, Value value) { Server().Write(path, std::move(value)); }
    std::string PlayerId() const;
    std::string PlayerPath(std::string_view path = {}) const;
    Value ReadPlayer(std::string_view path) { return Read(PlayerPath(path)); }
    void WritePlayer(std::string_view path, Value value) { Write(PlayerPath(path), std::move(value)); }

    // Saves build/screens/<name>.png, and fails on a visible text that is a raw id, and on what FindScreenFaults
    // finds in the screen as it is, laid out again in the other language and in a narrower or a wider window. The
    // texts of the other language are those of the game's own ids; a text that the game puts together stays as it is.
    // A layout with faults is saved as build/screens/faults/<name>-<language>-<size>.png.
    Picture Screenshot(const std::string& name);
    // Sits through the rewarded video that a tap has just asked for.
    void WatchAd();
    int CountAnalytics(std::string_view event) const;
    static int TimesPlayed(std::string_view effectId);

protected:
    Playthrough();
    ~Playthrough() override;

    TemporaryFolder _folder;
    // Change these before the first Launch, or between Quit and the next.
    GameOptions _options;
    backend::ServiceOptions _backendOptions;
    // The web and mail addresses that the game has opened.
    std::vector<std::string> _openedAddresses;

private:
    struct Retelling;

    void CheckEveryLayout(const std::string& name);
    std::vector<Retelling> OtherLanguage();

    std::optional<Game> _game;
    std::string _preparedId;
};
} // namespace tov::test

namespace tov
{
using test::Playthrough;
}
