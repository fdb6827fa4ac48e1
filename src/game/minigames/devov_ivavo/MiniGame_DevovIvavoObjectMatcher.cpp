/*
 * Takes up to two objects into slots and judges them by their template. Contacts fill the slots;
 * OnUpdate waits until both are taken and no verdict is running, then starts one of two routines.
 * ValidateObjects merges an equal pair, sends it to the bin and reports a success, while
 * ThrowAwayBothObjects flings the two out and reports an error. Refresh abandons whatever is under
 * way and destroys the objects held.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Contacts.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectRaycaster.h"

namespace tov::ocean
{
namespace
{
constexpr float VerdictDelay = 0.66f;
constexpr float MergeSeconds = 0.3f;
} // namespace

void MiniGame_DevovIvavoObjectMatcher::OnCreate()
{
    Singleton::OnCreate();
    auto& contacts = GetObject().Require<Contacts>();
    contacts.TriggerBegan.Add(*this, &MiniGame_DevovIvavoObjectMatcher::OnContact);
    // Also while the touch lasts, so an object picked up inside the trigger can still enter.
    contacts.TriggerStayed.Add(*this, &MiniGame_DevovIvavoObjectMatcher::OnContact);
}

std::optional<size_t> MiniGame_DevovIvavoObjectMatcher::SlotOf(Ref<MiniGame_DevovIvavoObject> object) const
{
    // Passing null finds the first free slot.
    const auto found = std::ranges::find(_slots, object);
    return found == _slots.end() ? std::nullopt : std::optional<size_t>(found - _slots.begin());
}

void MiniGame_DevovIvavoObjectMatcher::OnContact(Collider& other)
{
    auto* object = other.GetObject().GetInParents<MiniGame_DevovIvavoObject>();
    if (!object || object->DraggingOutOfMatcher())
        return;
    // While a mismatch is being judged, other objects are pushed away. The 0.1 second lock after
    // an exit keeps a lasting contact from adding a push at every step.
    if (!_throw)
        AddObjectToMatcher(*object, false);
    else if (!SlotOf(object) && !object->IsLocked())
        ThrowAwayObject(*object, 0);
}

void MiniGame_DevovIvavoObjectMatcher::AddObjectToMatcher(MiniGame_DevovIvavoObject& object, bool forceEntering)
{
    const std::optional<size_t> slot = SlotOf(nullptr);
    if (!slot || !(object.OnDrag() || forceEntering) || object.InMatcher() || object.DraggingOutOfMatcher())
        return;
    MiniGame_DevovIvavoManager::Instance()->PlaySFX(SoundsType::Click, 0.5f);
    _slots[*slot] = object;
    object.EnterMatcher();
    MiniGame_DevovIvavoObjectRaycaster::Instance()->LetGoOf(object);
    Snap(*slot);
}

void MiniGame_DevovIvavoObjectMatcher::Snap(size_t slot)
{
    Object& object = _slots[slot]->GetObject();
    tween::Kill(object);
    tween::Move(object, _anchors[slot]->Position(), _snapDuration);
    tween::Rotate(object, Quat(1, 0, 0, 0), _snapDuration);
}

void MiniGame_DevovIvavoObjectMatcher::ObjectRemovedFromMatcher(MiniGame_DevovIvavoObject& object)
{
    if (const std::optional<size_t> slot = SlotOf(object))
    {
        object.ExitMatcher();
        _slots[*slot] = nullptr;
    }
}

void MiniGame_DevovIvavoObjectMatcher::SnapObjectBackToAnchor(MiniGame_DevovIvavoObject& object)
{
    if (const std::optional<size_t> slot = SlotOf(object))
    {
        object.StayInMatcher();
        Snap(*slot);
    }
}

void MiniGame_DevovIvavoObjectMatcher::OnUpdate()
{
    if (_validation || _throw || SlotOf(nullptr))
        return;
    if (_slots[0]->TemplateReference() == _slots[1]->TemplateReference())
        _validation = Start(ValidateObjects());
    else
        _throw = Start(ThrowAwayBothObjects());
}

Routine MiniGame_DevovIvavoObjectMatcher::ValidateObjects()
{
    // Frees the slots at once, so the next pair can be loaded during the 0.66 + 0.3 seconds this
    // one takes; its verdict waits until this routine is over.
    _validating = std::exchange(_slots, {});
    co_await Seconds(VerdictDelay);
    if (!_validating[0] || !_validating[1])
        co_return;

    const Vec3 middle = (_anchors[0]->Position() + _anchors[1]->Position()) / 2.f;
    for (const auto& object : _validating)
    {
        tween::Move(object->GetObject(), middle, MergeSeconds).SetEase(Ease::OutExpo);
        tween::Scale(object->GetObject(), 1.2f, MergeSeconds).SetEase(Ease::OutExpo);
    }
    _binAnimator->SetTrigger("open");
    co_await Seconds(MergeSeconds);

    // Both objects must be in the bin before MatchSuccess, which may start the bin round. The list
    // is emptied first, as a new level can lead to Refresh, which destroys what it still holds.
    for (const auto& object : std::exchange(_validating, {}))
        if (object)
            object->Validated();
    MiniGame_DevovIvavoManager::Instance()->MatchSuccess();
    _popParticleSystem->Play();
}

Routine MiniGame_DevovIvavoObjectMatcher::ThrowAwayBothObjects()
{
    co_await Seconds(VerdictDelay);
    // Read after the delay: an object dragged out in the meantime has left its slot null and is
    // not thrown.
    const auto [left, right] = std::exchange(_slots, {});
    if (left)
        ThrowAwayObject(*left, -1);
    if (right)
        ThrowAwayObject(*right, 1);
    MiniGame_DevovIvavoManager::Instance()->MatchError();
}

void MiniGame_DevovIvavoObjectMatcher::ThrowAwayObject(MiniGame_DevovIvavoObject& object, float lateralDirection)
{
    object.ExitMatcher();
    // For -1 the direction is (-0.25, 1, 0) divided by about 1.03, some 14 degrees off straight
    // up; 0 goes straight up.
    object.AddForce(Normalized(Vec3(0.25f * lateralDirection, 1, 0)) * _throwAwayForce,
                    Random::Shared().InSphere() * 60.f);
}

void MiniGame_DevovIvavoObjectMatcher::Refresh()
{
    // Stopped before the objects go, or a waiting routine could still report an error for them.
    StopRoutines();
    for (const Pair& pair : {std::exchange(_slots, {}), std::exchange(_validating, {})})
        for (const auto& object : pair)
            if (object)
                object->GetObject().DestroyNow();
}
} // namespace tov::ocean
