/*
 * Switches the floating icon between center, countdown and reward, and follows one Timer so that
 * its end brings up the reward by itself. The display's object is active only while it counts,
 * shown or hidden, and ShouldComputeTimer is switched along with it.
 */
#include "game/volunteers/centers/VolunteerCenterIcon3D.h"

#include "game/player/effects/EventComponents.h"
#include "game/volunteers/timer/Timer.h"
#include "game/volunteers/timer/TimerDisplay.h"

namespace tov
{
void VolunteerCenterIcon3D::OnCreate()
{
    if (!_visibleEvents)
        return;
    // Until this icon or the display goes.
    _visibleEvents->OnBecameVisibile.Add(Life(), *_timerDisplay, &TimerDisplay::StartRoutineOnBecameVisible);
    _visibleEvents->OnBecameInvisibile.Add(Life(), *_timerDisplay, &TimerDisplay::StopRoutineOnBecameInvisible);
}

void VolunteerCenterIcon3D::FollowTimer(Timer& timer)
{
    // The earlier timer is let go first; otherwise its end would still turn this icon into a
    // reward while another one is counting.
    StopFollowingTimer();
    _timer = timer;
    timer.OnTimerEnd.Add(*this, &VolunteerCenterIcon3D::ShowRewardIcon);
}

void VolunteerCenterIcon3D::StopFollowingTimer()
{
    if (_timer)
        _timer->OnTimerEnd.Remove(*this);
}

void VolunteerCenterIcon3D::ShowCenterIcon()
{
    _iconType = ITypeIcon::Center;
    _timerDisplay->ShouldComputeTimer = false;
    _timerDisplay->GetObject().SetActive(false);
    _iconCenter->SetActive(true);
    _iconReward->SetActive(false);
}

void VolunteerCenterIcon3D::ShowTimerIcon(Timer& timer)
{
    _iconType = ITypeIcon::Timer;
    FollowTimer(timer);
    _timerDisplay->ShouldComputeTimer = true;
    _timerDisplay->ShowTimer();
    _timerDisplay->Initialize(timer);
    _timerDisplay->GetObject().SetActive(true);
    _iconCenter->SetActive(false);
    _iconReward->SetActive(false);
}

void VolunteerCenterIcon3D::ShowRewardIcon()
{
    _iconType = ITypeIcon::Reward;
    StopFollowingTimer();
    _timerDisplay->GetObject().SetActive(false);
    _timerDisplay->ShouldComputeTimer = false;
    _iconCenter->SetActive(false);
    _iconReward->SetActive(true);
}

void VolunteerCenterIcon3D::ComputeTimerBackground(Timer& timer)
{
    FollowTimer(timer);
    _timerDisplay->ShouldComputeTimer = true;
    // Only the display is hidden; its object stays active and keeps computing. _iconType and the
    // other two icons are left as they were, so the end of the timer is the first visible change.
    _timerDisplay->HideTimer();
    _timerDisplay->Initialize(timer);
    _timerDisplay->GetObject().SetActive(true);
}
} // namespace tov
