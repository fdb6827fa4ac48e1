/*
 * Supplies a player that makes at most one move per call. In the bin it taps, during a wave it
 * does nothing, and otherwise it looks around for a while and double-taps an object afloat. What
 * links the calls is the object sent in last, whose twin the next call searches for.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"
#include "support/Stage.h"

namespace tov::ocean
{
// Plays Devov Ivavo with a quick eye: it sends any object in, then searches for its twin. In the bin, it taps five
// times a second.
class WastePlayer
{
public:
    using Waste = MiniGame_DevovIvavoObject;

    WastePlayer(test::Stage& stage, double reaction) : _stage(stage), _reaction(reaction) {}

    static MiniGame_DevovIvavoManager& Game() { return *MiniGame_DevovIvavoManager::Instance(); }
    static bool IsSeaCalm() { return !Game()._waveController->WaveStarted(); }
    static Vec2 PointAt(const Object& object) { return Game()._gameplayCamera->WorldToScreen(object.Position()); }

    static Ref<Waste> FindWaste(const std::function<bool(const Waste&)>& matches)
    {
        for (Waste* waste : World::Get().FindAll<Waste>())
            if (matches(*waste))
                return waste;
        return nullptr;
    }
    // With same true, finds an object of the given kind; with same false, one of any other kind.
    static Ref<Waste> FindAfloat(const std::string& kind = {}, bool same = false)
    {
        return FindWaste(
            [&](const Waste& waste) { return !waste.InMatcher() && (waste.TemplateReference() == kind) == same; });
    }

    void operator()()
    {
        if (Game().IsOnBinGameplay())
        {
            _stage.TapAt({270, 400});
            _stage.Wait(0.1);
            return;
        }
        if (!IsSeaCalm())
            return;
        const bool isSearching = _waiting && _waiting->InMatcher();
        // Finding a twin takes longer: with a reaction of 0.4 seconds, a first object takes 0.4
        // and its twin 1.0.
        const double ready = Time::Now() + (isSearching ? 2.5 * _reaction : _reaction);
        const auto isInterrupted = [] { return MiniGame::GameInPause() || Game().IsOnBinGameplay(); };
        _stage.WaitUntil([&] { return isInterrupted() || Time::Now() >= ready; }, "the player has looked");
        if (isInterrupted())
            return;
        // The waiting object is tested again, as it may have gone during the look.
        const Ref<Waste> next =
            isSearching && _waiting ? FindAfloat(_waiting->TemplateReference(), true) : FindAfloat();
        if (!next)
            return;
        _stage.DoubleTapAt(PointAt(next->GetObject()));
        // If the double tap did not bring the object in, _waiting stays as it was and the next
        // call tries again.
        if (next && next->InMatcher())
            _waiting = isSearching ? nullptr : next;
    }

private:
    test::Stage& _stage;
    double _reaction;
    // The object sent in without its twin so far, or null.
    Ref<Waste> _waiting;
};
} // namespace tov::ocean
