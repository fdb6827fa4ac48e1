#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Button3D;
class Timer;
class TimerDisplay;
class OnVisibilityEvent;

// The icon that floats above a placed center: the center's own when nothing runs, a countdown while a task runs, a
// reward when one waits to be claimed. A countdown that nobody sees keeps counting, so that its end is noticed.
class VolunteerCenterIcon3D : public Component
{
public:
    enum class ITypeIcon
    {
        None = -1,
        Center,
        Timer,
        Reward
    };

    Ref<tov::Button3D> Button3D() const { return _button3D; }
    ITypeIcon IconType() const { return _iconType; }

    void ShowCenterIcon();
    void ShowTimerIcon(Timer& timer);
    void ShowRewardIcon();
    void ComputeTimerBackground(Timer& timer);

    Ref<tov::Button3D> _button3D;
    Ref<TimerDisplay> _timerDisplay;
    Ref<Object> _iconCenter;
    Ref<Object> _iconReward;
    Ref<OnVisibilityEvent> _visibleEvents;

private:
    void OnCreate() override;
    void FollowTimer(Timer& timer);
    void StopFollowingTimer();

    ITypeIcon _iconType = ITypeIcon::None;
    Ref<Timer> _timer;
};
} // namespace tov
