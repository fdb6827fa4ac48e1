#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Animator;
class VolunteerCharacterData;
class VolunteersCenterController;
class VolunteersTaskData;

// The scene of a task at work beside its center. It shrinks away when the task is done, and goes with the claim.
class VolunteersTaskZoneController : public Component
{
public:
    void Initialize(VolunteersTaskData& task);
    Task<> EndTask(Ref<VolunteersTaskData> task);
    Task<> ClaimTask(Ref<VolunteersTaskData> task);

    // That of its own object unless set.
    Ref<Animator> _animator;

private:
    Ref<VolunteersTaskData> _volunteerTask;
};

// Shuts a volunteer's eyes for a moment every few seconds.
class VolunteerBlink : public Component
{
public:
    // Between blinks, so that neighbours do not blink as one.
    float _period = 4;

private:
    void OnEnable() override;
    void Blink();
};

// A volunteer beside its center: at rest in its place, at work by its task's zone, or pleased when the task is done.
class VolunteerCharacterController : public Component
{
public:
    void Initialize(VolunteerCharacterData& volunteer, VolunteersCenterController& center);
    void StartTask(Ref<VolunteersTaskData> task);
    void EndTask(Ref<VolunteersTaskData> task);
    void ClaimTask(Ref<VolunteersTaskData> task);

    Ref<Animator> _animator;

private:
    void StandAt(const Object& place);

    Ref<VolunteerCharacterData> _volunteerData;
    Ref<VolunteersCenterController> _volunteerCenterController;
};
} // namespace tov
