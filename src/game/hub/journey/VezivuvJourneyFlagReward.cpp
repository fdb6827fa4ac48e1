/*
 * Animates one won flag from its spawn place to a point of the path. Initialize has to come first,
 * then Propulse starts a chain in which each tween's completion calls the next stage: Move, then
 * MoveCompleted, which tells the pop-up and destroys the flag.
 */
#include "game/hub/journey/VezivuvJourneyFlagReward.h"

#include "engine/animation/Tweens.h"
#include "game/hub/journey/VezivuvJourneyPathPoint.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/kit/Kit.h"

namespace tov
{
void VezivuvJourneyFlagReward::Build(Object& object)
{
    object.Add<VezivuvJourneyFlagReward>();
    kit::Box(object).CenterOn(Align::Center, {}, {60, 60}).Picture("Flag", "ui/flag");
}

void VezivuvJourneyFlagReward::Initialize(VezivuvJourneyPathPoint& targetPathPoint, float flagCountRatio,
                                          VezivuvJourneyPopUp& popUp)
{
    _targetPathPoint = targetPathPoint;
    _flagCountRatio = std::clamp(flagCountRatio, 0.f, 1.f);
    _popUp = popUp;
    // Keeps the flag unseen until Propulse scales it up, which may be after a delay.
    GetObject().SetScale(0);
}

void VezivuvJourneyFlagReward::Propulse(float delay)
{
    // With the default angles, a ratio of 0.5 gives 0 + 45 * 0.5 = 22.5 degrees, at 260 units from
    // the parent's origin.
    const float degrees = _propulsionOffsetAngleFromRightVector + _propulsionAngle * _flagCountRatio;
    const Vec3 place = FromEuler({0, 0, degrees}) * Vec3(_propulsionForce, 0, 0);
    tween::Scale(GetObject(), _scaleUpValue, _propulsionDuration).SetDelay(delay).SetEase(_scaleUpEase);
    tween::MoveLocal(GetObject(), place, _propulsionDuration)
        .SetDelay(delay)
        .SetEase(_propulsionEase)
        .OnComplete(*this, &VezivuvJourneyFlagReward::Move);
}

void VezivuvJourneyFlagReward::Move()
{
    // The point may be gone by now, as when the map is rebuilt; the flag then ends without telling
    // the pop-up.
    if (!_targetPathPoint)
        return MoveCompleted();
    tween::Scale(GetObject(), 0, _moveDuration).SetDelay(_delayBeforeMove).SetEase(_scaleDownEase);
    tween::Move(GetObject(), _targetPathPoint->GetObject().Position(), _moveDuration)
        .SetDelay(_delayBeforeMove)
        .SetEase(_moveEase)
        .OnComplete(*this, &VezivuvJourneyFlagReward::MoveCompleted);
}

void VezivuvJourneyFlagReward::MoveCompleted()
{
    if (_targetPathPoint)
        _popUp->NotifyFlagMoveCompleted(*_targetPathPoint);
    // Comes last, since the object and this component with it are gone afterwards.
    GetObject().DestroyNow();
}
} // namespace tov
