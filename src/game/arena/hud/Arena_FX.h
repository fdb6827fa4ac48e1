#pragma once

#include "engine/render/Camera.h"
#include "game/services/Singleton.h"

namespace tov
{
class ParticleEmitter;

// The effects that every minigame shares: score particles that fly to the duel bar, and confetti.
class Arena_FX : public Singleton<Arena_FX>
{
public:
    // Starts answering MiniGame::OnParticleRequest.
    void Initialize();
    // Deals the particles out over the screen positions, a round at a time. A negative count shows a loss.
    Task<> HandleProgressionParticleEvent(std::vector<Vec3> positions, int count);
    void InstantiantOneParticle(Vec3 screenPosition, bool positive);
    void LaunchConfetti(bool playOnce, float durationTime, float rateOverTime);

    // Sees what the minigame camera sees.
    Ref<Camera> FXCamera() const { return _fxCamera; }

    Template _progressionParticleTemplate;
    // On an overlay canvas, where positions are screen pixels.
    Ref<Object> _progressionParticleParent;
    Ref<Object> _sliderHandle;
    Ref<Camera> _fxCamera;
    int _maxParticlePerPos = 5;
    std::vector<Ref<ParticleEmitter>> _confettiParticles;
};
} // namespace tov
