#pragma once

#include "engine/scene/Time.h"
#include "game/arena/duel/EnergyOffenseManager.h"
#include "game/arena/match/Arena_MatchMaker.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGame.h"
#include "play/hub/HubPlaythrough.h"

namespace tov
{
// A playthrough that goes from the island into a match.
//
//     StartMatch("abeilles", VezivuvGameMode::Solo);
//     PlayUntilEnd([&] { /* look at the screen, and tap */ });
//     EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
class ArenaPlaythrough : public HubPlaythrough
{
public:
    // Someone who has every game open, has tickets and has played before, with these further values in their record.
    static Value::Map Regular(Value::Map record = {})
    {
        record.insert(
            {{"level", 20}, {"stars/count", 10}, {"ftue/minigame", true}, {"ftue/firstMiniGameLaunched", true}});
        return record;
    }

    // Starts the game and plays until the minigame runs, with nothing over it. Multi is against the bot.
    void StartMatch(const std::string& gameId, VezivuvGameMode mode, Value::Map record = {})
    {
        StartOnIsland(Regular(std::move(record)));
        EnterArena(gameId, mode);
        BeginMatch();
    }

    // From the island, through the hub, to the matchmaking screen.
    void EnterArena(const std::string& gameId, VezivuvGameMode mode)
    {
        OpenHub();
        PressMode(gameId, mode);
        WaitForArena();
    }

    // Also after a retry.
    void WaitForArena()
    {
        WaitUntil([] { return Arena_Progression::Exists() && !Match().GameEnded(); }, "the arena is loaded");
        _outcome.reset();
        Match().PlayerWon.Add(*this, [this](EndGameOutcome outcome) { _outcome = outcome; });
    }

    void BeginMatch()
    {
        if (VezivuvManager::Instance()->GameMode() != VezivuvGameMode::Solo)
            Tap("Matchmaking/Ready", 10);
        WaitUntil([] { return Match().GameStarted() && !Match().GameIdRef().empty(); }, "the match starts");
        WaitUntilGone("Matchmaking/LoadingScreen");
        // A game that tells its goal first waits for the player to have read it.
        if (Find("GoalCard/Start") && IsShown("GoalCard/Start"))
            Tap("GoalCard/Start");
    }

    // Calls `turn` again and again while the game runs, with a frame in between, and taps through the energy duels.
    void PlayUntilEnd(const std::function<void()>& turn, double limitSeconds = 240)
    {
        PlayUntil([] { return false; }, turn, limitSeconds);
    }

    // The same, but it stops as soon as `isDone` holds.
    void PlayUntil(const std::function<bool()>& isDone, const std::function<void()>& turn, double limitSeconds = 240)
    {
        const double limit = Time::Now() + limitSeconds;
        while (!Match().GameEnded() && !isDone())
        {
            if (Time::Now() > limit)
                throw std::runtime_error("The match went on for too long");
            if (IsShown("Duel/Race"))
                TapInDuel();
            else if (!MiniGame::GameInPause())
                turn();
            Step();
        }
    }

    EndGameOutcome WaitForOutcome(double limitSeconds = 20)
    {
        WaitUntil([this] { return _outcome.has_value(); }, "the match has its outcome", limitSeconds);
        return *_outcome;
    }

    static Arena_Progression& Match() { return *Arena_Progression::Instance(); }
    static float Score() { return Match().LocalScore(); }
    static std::string RoomPath()
    {
        const Arena_MatchMaker& matchMaker = *Arena_MatchMaker::Instance();
        return fmt::format("MatchMaker/{}/games/{}", matchMaker.RequestedGameId(), matchMaker.GameRoomId());
    }

protected:
    // The bot taps a little over twice a second. At zero, the player sits the duels out.
    double _duelTapsPerSecond = 5;

private:
    void TapInDuel()
    {
        if (_duelTapsPerSecond <= 0)
            return;
        TapAt(PointOf(*Find("Duel/TapButton")));
        Wait(std::max(1 / _duelTapsPerSecond - 3 * FrameSeconds, 0.0));
    }

    std::optional<EndGameOutcome> _outcome;
};
} // namespace tov
