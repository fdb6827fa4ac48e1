#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class Animator;
class ParticleEmitter;

// A padlock that rattles, springs open and bursts.
class PadlockAnimated : public Component
{
public:
    void Unlock();
    // The opening animation calls this when the shackle gives way.
    void OnAnimEventBurst();

    Event<> OnUnlock;
    Ref<ParticleEmitter> _burstPS;
    Ref<Animator> _padlockAnimator;
};

kit::Node<PadlockAnimated> AddPadlock(const kit::Box& parent, float size);
} // namespace tov
