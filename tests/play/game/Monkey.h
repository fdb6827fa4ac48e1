#pragma once

#include "core/Files.h"
#include "core/Random.h"
#include "game/Game.h"
#include "support/Stage.h"

#include <deque>
#include <mutex>
#include <optional>

namespace tov
{
class Control;
class VezivuvSelectGamePopUp;
} // namespace tov

namespace tov::test
{
// A player who does anything at all: taps, drags, keys and wheel turns, anywhere, through every scene; who quits and
// comes back, moves the device's clock, loses the network and has the server refuse their writes. From time to time
// they go from the island into one of the minigames and back, by turns through all seven. What it finds is counted,
// and described in `faults`.
//
//     Monkey monkey({.seed = 7, .inputs = 3000});
//     const Monkey::Figures figures = monkey.Run();
class Monkey : public Stage
{
public:
    struct Options
    {
        std::uint64_t seed = 1;
        int inputs = 1'000'000;
        // Stops after that many round trips, when not 0.
        int roundTrips = 0;
        // Only plays: no restarts, clock jumps, lost connections or refused writes.
        bool calm = false;
        // What the player holds at the start; without a ticket, the way into a game goes through the shop.
        int tickets = 10;
        // Further values of the player's record when it is made, by path.
        Value::Map record;
        // Heard after each frame.
        std::function<void()> frameDone;
        // Heard after each round trip from the island into a minigame and back, with their number so far.
        std::function<void(int)> roundTripDone;
        // Where the device and the world are kept, durably and with the backend on a thread of its own as in the
        // game itself. The player is made there the first time only. Empty for a temporary folder.
        std::filesystem::path folder;
        // Controls that it taps by preference, when one is shown, half of the times that it taps a control.
        // "path=text" types the text into that field instead.
        std::vector<std::string> favourites;
        // Heard after each tap on a favourite, with its path.
        std::function<void(const std::string&)> favouriteTapped;
        // While this holds, it only lets time pass, wherever the game is: a tap as the island comes may reach one of
        // its dealers, and earn while the start is still to be taken in.
        std::function<bool()> holdOn;
        // Asked before each input: true when it has acted in the input's place, as by playing a turn of a minigame.
        std::function<bool()> turn;
        // Names of controls that it never taps, such as the ways out of the player's account.
        std::vector<std::string> avoid;
        // Heard for each fault as it is found, with its kind ("crash", "stuck", "no way in" or "bad state") and what
        // was found, where the figures keep only the first of each kind and beginning.
        std::function<void(const std::string& kind, const std::string& detail)> faulted;
        // Heard each time the game starts anew within the run, after a crash or a restart, before its start is done.
        std::function<void()> startedAgain;
    };

    struct Figures
    {
        int inputs = 0;
        // Exceptions that escaped a frame.
        int crashes = 0;
        // Times that neither input nor a restart led back to the island.
        int stuck = 0;
        // Negative currencies or counts, and cells with two records, each time they were seen.
        int badState = 0;
        int roundTrips = 0;
        int restarts = 0;
        // Times that only a restart led back to the island.
        int restartsToGoHome = 0;
        // The games that a round trip has reached, by id, and the modes in which it played them.
        std::map<std::string, int> gamesPlayed;
        std::map<std::string, int> modesPlayed;
        // Round trips that found no way into their game; the next one tries the same game again.
        int noWayIn = 0;
        int errorLines = 0;
        // What went wrong, the first time that each kind did.
        std::vector<std::string> faults;
    };

    explicit Monkey(Options options);
    ~Monkey() override;

    Figures Run();
    // The world, past its rules.
    backend::EmbeddedBackend& Server() const { return *_gameOptions.embedded; }
    // Figures by name, as a benchmark prints them.
    static Value::Map Counts(const std::map<std::string, int>& counts);

private:
    void FrameDone() override;
    void Launch();
    void Quit();
    // Launches again after some time away; false when the island does not come.
    bool Restart(double secondsAway);
    bool HoldsOn() const;
    bool IsOnIsland() const;
    bool WaitForIsland(double limitSeconds);

    // One input of any kind, with the frames that it needs.
    void Act();
    void TapSomething();
    bool TapFavourite();
    void TapAnywhere();
    Vec2 AnyPoint();
    // Which control a tap may reach now, but for those it avoids.
    std::vector<Control*> Tappable() const;
    bool IsAvoided(Vec2 point) const;
    // Keeps the last few inputs, for the description of a fault.
    void Remember(std::string input);
    void JumpClock();
    void Disturb();

    // From the island to the next game, a while of play there, and home again.
    void RoundTrip();
    // As a player would: closes what lies over the island or the hub, opens the hub, brings the card into view and
    // taps the mode, and when the shop asks for tickets on the way, watches a video for them.
    bool EnterGame(const std::string& gameId, const std::string& mode);
    void BringIntoView(const VezivuvSelectGamePopUp& hub, Object& card);
    // Taps the control, or else what closes the panel that lies over it; true when it was the control.
    bool TapOrClear(std::string_view path);
    void WatchVideoForTickets();
    bool TryTap(std::string_view path, double limitSeconds = 3);
    // Taps a control that closes a screen, if there is one.
    bool TapWayOut();
    // Taps the ways out that a screen offers, then restarts. False when nothing led to the island.
    bool GoHome();

    void CheckState();
    void Fault(std::string kind, const std::string& detail);
    // Runs a frame's worth of work, and counts what escapes it.
    template <class Work>
    void Guarded(Work&& work);

    Options _options;
    Random _random;
    TemporaryFolder _folder;
    GameOptions _gameOptions;
    std::optional<Game> _game;
    Figures _figures;
    int _nextGame = 0;
    int _inputsAwayFromIsland = 0;
    std::set<std::string> _faultKinds;
    std::deque<std::string> _recent;
    std::mutex _logMutex;
    std::set<std::string> _errorLines;
    // Why the last tap that could not be made was not.
    std::string _lastObstacle;
};
} // namespace tov::test
