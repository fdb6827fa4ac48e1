/*
 * Keeps the hub's meta buttons in step with pending rewards and the current journey. A button
 * fills its badge from the hub's pending rewards, on creation and after later fetches. The journey
 * button redraws itself when enabled and on three events of the journey pop-up, while its
 * per-frame check reads the remaining time back from its own label to decide when to bounce and
 * shake.
 */
#include "game/hub/selection/VezivuvMetaButton.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"

namespace tov
{
void VezivuvMetaButton::OnCreate()
{
    VezivuvManager& hub = *VezivuvManager::Instance();
    // A fetch that ended before this button subscribed raises no event for it, so its result is
    // applied by hand.
    if (hub.IsPendingFetchOnce())
        OnPendingRewardFetched(hub.PendingRewards());
    hub.OnPendingRewardsFetched.Add(*this, &VezivuvMetaButton::OnPendingRewardFetched);
}

void VezivuvMetaButton::OnPendingRewardFetched(const VezivuvManager::Rewards& pendingRewards)
{
    const auto pending = pendingRewards.find(_rewardType);
    _countNotification->SetActive(pending != pendingRewards.end() && pending->second > 0);
    // A count of zero is written too, though the badge is hidden, which leaves a number for a
    // later increment to add to.
    if (pending != pendingRewards.end())
        _countNotificationText->SetText(std::to_string(pending->second));
}

void VezivuvMetaButton::IncrementCountNotificationText(int increment)
{
    if (const std::optional<int> count = text::ParseInt(_countNotificationText->Text()))
        _countNotificationText->SetText(std::to_string(*count + increment));
}

void VezivuvMetaJourneyButton::OnStart()
{
    VezivuvJourneyPopUp& popup = *VezivuvManager::Instance()->_vezivuvJourneyPopUp;
    for (Event<>* change : {&popup._timer->OnTimerDone, &popup.OnHide, &popup.OnNewJourney})
        change->Add(*this, &VezivuvMetaJourneyButton::SetVezivuvMetaJourney);
}

void VezivuvMetaJourneyButton::SetVezivuvMetaJourney()
{
    const auto journey = CurrentJourney();
    if (!journey)
        return;
    // Ends the animations of the previous state; OnUpdate starts them again if the new time still
    // calls for them.
    StopCallingForAttention();
    VezivuvJourneyTimer& timer = *VezivuvManager::Instance()->_vezivuvJourneyPopUp->_timer;
    const bool hasEnded = timer.CheckTimer();
    _warningNotification->SetActive(hasEnded);
    _shineYellowVFX->SetActive(hasEnded);
    _timeLeft->SetActive(!hasEnded);
    timer.StartTimer(_timerLoopRoutine, {_journeyRemainingDuration});
    _currentPlayerRanking->SetText(std::to_string(journey->GetCurrentPlayersRank()));
}

void VezivuvMetaJourneyButton::OnUpdate()
{
    const std::string& time = _journeyRemainingDuration->Text();
    const bool isLastHour = time.ends_with('s');
    // The first two characters are read as hours: "04h 30m" gives 4 and counts as the last five
    // hours, "05h 10m" does not.
    const std::optional<int> hours = time.ends_with('m') ? text::ParseInt(time.substr(0, 2)) : std::nullopt;
    const bool isLastFiveHours = isLastHour || (hours && *hours <= 4);
    if (isLastHour && !_bounce.IsActive())
        BounceTimer();
    if (isLastFiveHours && _countNotification->IsActive() && !_shake.IsActive())
        ShakeBackpack();
}

void VezivuvMetaJourneyButton::BounceTimer()
{
    Object& label = _journeyRemainingDuration->GetObject();
    _bounce = tween::Sequence(*this)
                  .Then(tween::Scale(label, _bounceScale, _bounceUpDuration))
                  .Then(tween::Scale(label, 1, _bounceDownDuration))
                  .Forever();
}

void VezivuvMetaJourneyButton::ShakeBackpack()
{
    // With the defaults a step lasts 1/6 s: five swings alternate between 10 and -10 degrees, the
    // sixth step returns to 0, then comes a rest of 1.5 s. The number of shakes is a divisor and
    // must not be 0.
    const float step = _backpackShakeDuration / static_cast<float>(_backpackNumberShake);
    const TweenSequence shake = tween::Sequence(*this);
    for (int swing = 0; swing < _backpackNumberShake - 1; ++swing)
    {
        const float degrees = swing % 2 == 0 ? _backpackShakeIntensity : -_backpackShakeIntensity;
        shake.Then(tween::RotateLocal(*_backpack, {0, 0, degrees}, step));
    }
    _shake = shake.Then(tween::RotateLocal(*_backpack, Vec3(0), step)).Wait(_backpackWaitShakeDuration).Forever();
}

void VezivuvMetaJourneyButton::StopCallingForAttention()
{
    _bounce.Kill();
    _shake.Kill();
    // A killed tween leaves its object in mid-move, so scale and angle are put back by hand.
    _journeyRemainingDuration->GetObject().SetScale(1);
    _backpack->SetLocalEuler(Vec3(0));
}
} // namespace tov
