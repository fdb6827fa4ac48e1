/*
 * Plays punches and shakes on an object, and drives its particle emitter: clears what comes near a
 * zone, or sends out single particles at intervals.
 */
#include "game/player/effects/ParticleEffects.h"

#include "engine/animation/effects/ParticleEmitter.h"

namespace tov
{
void ParticleAttractedFeedback::OnAttracted()
{
    if (_doPunch)
        _punchScaleParams.Play(GetObject());
    if (_doShake)
        _shakeParams.Play(GetObject());
}

void ParticleCollector::OnLateUpdate()
{
    if (_zone)
        GetObject().Require<ParticleEmitter>().RemoveWhere(
            [this](Vec3 at) { return glm::distance(at, _zone->Position()) <= _zoneRadius; });
}

void XPParticle::SpawnParticle(int count)
{
    auto& emitter = GetObject().Require<ParticleEmitter>();
    // A count of 4 repeats a one-particle burst 4 times, 0.35 s apart.
    emitter._settings.bursts = {{.count = 1, .repeats = count, .interval = 0.35f}};
    emitter.Play();
}
} // namespace tov
