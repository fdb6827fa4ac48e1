#pragma once

#include "engine/animation/Ease.h"
#include "engine/scene/Component.h"

namespace tov
{
class VezivuvJourneyPathPoint;
class VezivuvJourneyPopUp;

// A flag on its way to the path: it springs out in a fan with the others, waits, and flies to its point.
class VezivuvJourneyFlagReward : public Component
{
public:
    // Its template.
    static void Build(Object& object);

    // The ratio is its place in the fan, from 0 to 1.
    void Initialize(VezivuvJourneyPathPoint& targetPathPoint, float flagCountRatio, VezivuvJourneyPopUp& popUp);
    void Propulse(float delay);
    // Lands it at once, and destroys it.
    void MoveCompleted();

    float _propulsionDuration = 0.3f;
    float _propulsionForce = 260;
    // The fan, in degrees from the right.
    float _propulsionOffsetAngleFromRightVector = 0;
    float _propulsionAngle = 45;
    float _scaleUpValue = 2;
    float _delayBeforeMove = 0.5f;
    float _moveDuration = 0.5f;
    Ease _propulsionEase = Ease::OutCubic;
    Ease _scaleUpEase = Ease::OutBack;
    Ease _moveEase = Ease::InOutQuad;
    Ease _scaleDownEase = Ease::InQuart;

private:
    void Move();

    Ref<VezivuvJourneyPathPoint> _targetPathPoint;
    float _flagCountRatio = 0;
    Ref<VezivuvJourneyPopUp> _popUp;
};
} // namespace tov
