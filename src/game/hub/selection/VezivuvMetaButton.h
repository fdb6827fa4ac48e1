#pragma once

#include "engine/animation/Tween.h"
#include "game/hub/VezivuvManager.h"

namespace tov
{
class Label;

// A button of the hub that leads beyond a single game. Its badge counts the pending rewards of one kind.
class VezivuvMetaButton : public Component
{
public:
    void OnPendingRewardFetched(const VezivuvManager::Rewards& pendingRewards);
    // Leaves a badge that shows no number as it is.
    void IncrementCountNotificationText(int increment);

    VezivuvRewardType _rewardType = VezivuvRewardType::Flags;
    Ref<Object> _countNotification;
    Ref<Label> _countNotificationText;
    Ref<Object> _warningNotification;

protected:
    void OnCreate() override;
};

// The way to the journey, with the player's rank and the time left. It calls for attention as the end nears.
class VezivuvMetaJourneyButton : public VezivuvMetaButton
{
public:
    // Without a journey, it keeps what it shows.
    void SetVezivuvMetaJourney();

    Ref<Label> _journeyRemainingDuration;
    // The time with its clock.
    Ref<Object> _timeLeft;
    Ref<Label> _currentPlayerRanking;
    Ref<Object> _shineYellowVFX;
    Ref<Object> _backpack;

    float _bounceScale = 1.5f;
    float _bounceUpDuration = 1.5f;
    float _bounceDownDuration = 1;
    float _backpackShakeDuration = 1;
    float _backpackWaitShakeDuration = 1.5f;
    int _backpackNumberShake = 6;
    // In degrees.
    float _backpackShakeIntensity = 10;

private:
    void OnStart() override;
    void OnEnable() override { SetVezivuvMetaJourney(); }
    void OnUpdate() override;
    void BounceTimer();
    void ShakeBackpack();
    void StopCallingForAttention();

    RoutineHandle _timerLoopRoutine;
    Tween _bounce;
    Tween _shake;
};
} // namespace tov
