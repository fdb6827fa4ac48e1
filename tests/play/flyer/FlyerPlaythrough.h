#pragma once

#include "play/arena/ArenaPlaythrough.h"
#include "play/flyer/BeePilot.h"

namespace tov::flyer
{
// A playthrough of Vaz Urudeda.
class FlyerPlaythrough : public ArenaPlaythrough
{
protected:
    // Deals the same hoops, whatever the island and the hub have drawn before.
    void StartFlight(VezivuvGameMode mode, Value::Map record = {})
    {
        StartOnIsland(Regular(std::move(record)));
        World::Get().SceneLoaded.Add(*this, [] { Random::Shared() = Random(7); });
        EnterArena("vaz_urudeda", mode);
        BeginMatch();
    }

    static MiniGames_VazUrudedaManager& Flyer() { return *BeePilot::Game(); }
    static MiniGames_VazUrudedaPlayer& Bee() { return *Flyer().player; }

    // Up to the moment when a tap would start the flight.
    void StartSolo(int level, int tickets = 10)
    {
        StartFlight(VezivuvGameMode::Solo, {{"mini_games/solo_level/vaz_urudeda", level}, {"stars/count", tickets}});
        WaitFor("TapToFly");
    }

    void Flap() { TapAt({430, 330}); }

    void FlyUntil(const std::function<bool()>& isDone)
    {
        PlayUntil(isDone, [this] { _pilot.Fly(*this); });
        if (Match().GameEnded())
            throw std::runtime_error("The match ended too soon");
    }

    void FlyToTheEnd()
    {
        PlayUntilEnd([this] { _pilot.Fly(*this); });
    }

    // Until the current hoop is well in view, and of that kind.
    void FlyUpTo(HoopType type)
    {
        FlyUntil([type] {
            const auto hoop = Flyer().CurrentHoop();
            return hoop->currentType == type && hoop->GetObject().Position().x < Bee().GetObject().Position().x + 3.6f;
        });
    }

    void CrashUntilOutOfLives()
    {
        Flap();
        WaitFor("OutOfLives", 60);
    }

    int Tickets() { return ReadPlayer("stars/count").AsInt(); }

private:
    BeePilot _pilot;
};
} // namespace tov::flyer
