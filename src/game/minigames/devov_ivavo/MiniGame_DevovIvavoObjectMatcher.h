#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Animator;
class Collider;
class ParticleEmitter;
} // namespace tov

namespace tov::ocean
{
class MiniGame_DevovIvavoObject;

// Two slots under a trigger volume. Once both are filled, a pair goes into the bin and anything else is thrown back.
class MiniGame_DevovIvavoObjectMatcher : public Singleton<MiniGame_DevovIvavoObjectMatcher>
{
public:
    // Takes an object that is being dragged, or any with `forceEntering`, if a slot is free.
    void AddObjectToMatcher(MiniGame_DevovIvavoObject& object, bool forceEntering);
    void ObjectRemovedFromMatcher(MiniGame_DevovIvavoObject& object);
    void SnapObjectBackToAnchor(MiniGame_DevovIvavoObject& object);
    // Destroys what it holds, and drops the verdict that was coming.
    void Refresh();

    std::array<Ref<Object>, 2> _anchors;
    Ref<ParticleEmitter> _popParticleSystem;
    // With the trigger "open".
    Ref<Animator> _binAnimator;
    float _throwAwayForce = 10;
    float _snapDuration = 0.5f;

private:
    using Pair = std::array<Ref<MiniGame_DevovIvavoObject>, 2>;

    void OnCreate() override;
    void OnUpdate() override;
    void OnContact(Collider& other);
    // The slot that holds the object or, for an empty handle, the first free one.
    std::optional<size_t> SlotOf(Ref<MiniGame_DevovIvavoObject> object) const;
    void Snap(size_t slot);
    Routine ValidateObjects();
    Routine ThrowAwayBothObjects();
    void ThrowAwayObject(MiniGame_DevovIvavoObject& object, float lateralDirection);

    Pair _slots;
    // A pair on its way into the bin, which has left the slots free.
    Pair _validating;
    RoutineHandle _validation;
    RoutineHandle _throw;
};
} // namespace tov::ocean
