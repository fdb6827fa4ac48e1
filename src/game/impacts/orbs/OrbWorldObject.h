#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class ParticleEmitter;

// The orb's model, which throbs, and bursts at each tap.
class OrbWorldObject : public Component
{
public:
    void Initialize();
    void IdleAnimation();
    void LaunchBurstExplosion();

    Ref<ParticleEmitter> _burstExplosionParticles;
};

// The sparks that follow a flying card.
class OrbCardFollowParticles : public Component
{
public:
    // Until it is hidden or shown again.
    void FollowCard(Ref<Object> transformToFollow) { _transformToFollow = transformToFollow; }

private:
    void OnDisable() override { _transformToFollow = {}; }
    void OnLateUpdate() override;

    Ref<Object> _transformToFollow;
};
} // namespace tov
