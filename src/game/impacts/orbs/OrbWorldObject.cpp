/*
 * Keeps the orb throbbing without end, plays a burst for each orb click, and moves the spark
 * object to its target in the late update.
 */
#include "game/impacts/orbs/OrbWorldObject.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/impacts/orbs/OrbManager.h"

namespace tov
{
void OrbWorldObject::Initialize()
{
    IdleAnimation();
    Event<>& clicked = OrbManager::Instance()->OnOrbClicked;
    // Removing first keeps a single subscription if Initialize runs again, so one click plays one
    // burst.
    clicked.Remove(*this);
    clicked.Add(*this, &OrbWorldObject::LaunchBurstExplosion);
}

void OrbWorldObject::IdleAnimation()
{
    tween::Complete(GetObject());
    GetObject().SetScale(1);
    tween::PunchScale(GetObject(), 0.1f, 1.5f, {.vibrato = 1}).Forever();
}

void OrbWorldObject::LaunchBurstExplosion()
{
    _burstExplosionParticles->Play();
}

void OrbCardFollowParticles::OnLateUpdate()
{
    if (_transformToFollow)
        GetObject().SetPosition(_transformToFollow->Position());
}
} // namespace tov
