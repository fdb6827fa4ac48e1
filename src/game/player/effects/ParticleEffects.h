#pragma once

#include "engine/scene/Component.h"
#include "game/player/effects/JuicinessUtils.h"

// Small companions of the gain particles.
namespace tov
{
// Makes its object react to each particle that reaches it. Bind an attractor's arrival to it.
class ParticleAttractedFeedback : public Component
{
public:
    void OnAttracted();

    bool _doPunch = true;
    JuicinessUtils::PunchScaleParams _punchScaleParams;
    bool _doShake = false;
    JuicinessUtils::ShakeParams _shakeParams;
};

// Swallows the particles of its object's emitter as they enter a zone.
class ParticleCollector : public Component
{
public:
    // A ball about that object, in units of the world.
    Ref<Object> _zone;
    float _zoneRadius = 0.5f;

private:
    void OnLateUpdate() override;
};

// A collector that also sends its particles out, slowly and one by one.
class XPParticle : public ParticleCollector
{
public:
    void SpawnParticle(int count);
};
} // namespace tov
