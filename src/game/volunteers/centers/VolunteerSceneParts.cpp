/*
 * Keeps the figures of a center in step with the model: a task's zone, a volunteer and its
 * blinking. The zone and the volunteer subscribe to the model's events in Initialize, then replay
 * by hand what happened before they existed. From there the events drive them: starting and
 * claiming move the volunteer, completing changes only its animation, and the zone shrinks away
 * and is destroyed at the claim.
 */
#include "game/volunteers/centers/VolunteerSceneParts.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/render/model/Models.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/characters/VolunteerCharacterData.h"

namespace tov
{
void VolunteersTaskZoneController::Initialize(VolunteersTaskData& task)
{
    if (!_animator)
        _animator = GetObject().Get<Animator>();
    _volunteerTask = task;
    task.OnCompleteTaskAsync.Add(*this, &VolunteersTaskZoneController::EndTask);
    task.OnClaimEndedAsync.Add(*this, &VolunteersTaskZoneController::ClaimTask);
    task.OnTaskDeletedAsync.Add(*this, &VolunteersTaskZoneController::ClaimTask);
    // A task that was completed before this zone was made is handled here, as the subscription
    // above came too late for it.
    if (task.IsCompleted())
        EndTask(task);
}

Task<> VolunteersTaskZoneController::EndTask(Ref<VolunteersTaskData> /*task*/)
{
    // The zone shrinks for a second and is then switched off, but kept until ClaimTask destroys
    // it. The returned task is done at once, so nobody waits for the animation.
    tween::Scale(GetObject(), 0, 1).SetEase(Ease::InBack).OnComplete(*this, [this] { GetObject().SetActive(false); });
    return Task<>::Done();
}

Task<> VolunteersTaskZoneController::ClaimTask(Ref<VolunteersTaskData> /*task*/)
{
    GetObject().Destroy();
    return Task<>::Done();
}

void VolunteerBlink::OnEnable()
{
    // Calls left from an earlier enabling are dropped, or each enabling would add another series
    // of blinks.
    CancelCalls();
    Every(_period, _period, &VolunteerBlink::Blink);
}

void VolunteerBlink::Blink()
{
    SetModelWeight(GetObject(), 0, 1);
    After(0.15f, [this] { SetModelWeight(GetObject(), 0, 0); });
}

void VolunteerCharacterController::Initialize(VolunteerCharacterData& volunteer, VolunteersCenterController& center)
{
    if (!_animator)
        _animator = GetObject().Get<Animator>();
    _volunteerData = volunteer;
    _volunteerCenterController = center;
    volunteer.OnRunTaskFromVolunteer.Add(*this, &VolunteerCharacterController::StartTask);
    volunteer.OnClaimTaskFromVolunteer.Add(*this, &VolunteerCharacterController::ClaimTask);
    volunteer.OnCompleteTaskFromVolunteer.Add(*this, &VolunteerCharacterController::EndTask);
    // Start comes before completion, as in the live order: the first puts the volunteer at its
    // work place, the second leaves it there with the final animation.
    if (VolunteersTaskData* task = volunteer.RunningTask(); task && volunteer.IsRunningTask())
    {
        StartTask(task);
        if (task->IsCompleted())
            EndTask(task);
    }
}

void VolunteerCharacterController::StandAt(const Object& place)
{
    GetObject().SetPosition(place.Position());
    GetObject().SetRotation(place.Rotation());
}

void VolunteerCharacterController::StartTask(Ref<VolunteersTaskData> task)
{
    if (_animator)
        _animator->Play("Idle_busy");
    const int slot = task->IndexSlot;
    const auto& places = _volunteerCenterController->VolunteerCharacterWorkZoneSlotTransform();
    // With three places, slots 0 to 2 move the volunteer; -1, 3 or an empty place changes only the
    // animation.
    if (slot >= 0 && slot < static_cast<int>(places.size()) && places[slot])
        StandAt(*places[slot]);
}

void VolunteerCharacterController::EndTask(Ref<VolunteersTaskData> /*task*/)
{
    if (_animator)
        _animator->Play("Idle_done");
}

void VolunteerCharacterController::ClaimTask(Ref<VolunteersTaskData> /*task*/)
{
    if (_animator)
        _animator->Play("Idle_sleep");
    // The sleeping place goes by the volunteer's own slot, while the work place goes by the
    // task's.
    const int place = _volunteerData->IndexSlot;
    const auto& places = _volunteerCenterController->VolunteerCharacterSleepZoneSlotTransform();
    if (place >= 0 && place < static_cast<int>(places.size()) && places[place])
        StandAt(*places[place]);
}

} // namespace tov
