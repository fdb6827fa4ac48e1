/*
 * Turns, moves and scales objects in two ways: frame updates do the spinning and the facing of the
 * camera, while tweens do the hand, the punch and the pulse. The hand and the pulse would run for
 * ever, so both are stopped when their component is disabled.
 */
#include "game/kit/MotionWidgets.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"

namespace tov
{
void Rotate_Object::OnUpdate()
{
    if (!rotate)
        return;
    Vec3 turn;
    // The frame time keeps the spin even at any frame rate: 90 degrees a second over 0.02 s gives
    // 1.8 degrees, or -1.8 counterclockwise.
    turn[static_cast<int>(_axes)] = speed * static_cast<float>(_direction) * Time::Delta();
    GetObject().RotateBy(turn);
}

void UILookAtCamera::OnUpdate()
{
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    // A camera that looks straight down has no heading: the last one holds.
    const Vec3 forward = camera->GetObject().Forward();
    // With x as the first argument, a heading along +z gives 0 degrees and one along +x gives 90.
    if (glm::length(Vec2(forward.x, forward.z)) > 1e-4f)
        GetObject().SetEuler({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
}

void LookAtCamera::TakeCamera()
{
    if (const Camera* camera = Camera::Main())
        _camera = camera->GetObject();
}

void LookAtCamera::OnLateUpdate()
{
    if (!_camera)
        TakeCamera();
    if (_camera)
        GetObject().LookAt(_camera->Position());
}

void Tuto_HandMotion::OnEnable()
{
    if (_parent)
        GetObject().SetPosition(_parent->Position());
    // OnEnable is its own completion handler: each finished move puts the hand back on _parent, if
    // there is one, and starts the next.
    tween::MoveLocal(GetObject(), _targetPosition, _speed)
        .SetEase(Ease::InOutQuart)
        .OnComplete(*this, &Tuto_HandMotion::OnEnable);
}

void Tuto_HandMotion::OnDisable()
{
    tween::Kill(GetObject());
}

Tween DoPunchScale::DoMyPunchScale(Vec3 scaleValue)
{
    return tween::PunchScale(GetObject(), scaleValue, _duration, {.vibrato = 1, .elasticity = 1});
}

void DoPunchScale::DoScale(float scaleValue)
{
    tween::Scale(GetObject(), scaleValue, _duration);
}

void DoPunchScale::DoScaleReset()
{
    tween::Scale(GetObject(), _startScale, _duration);
}

void DoPunchScale::OnStart()
{
    if (_onStart && _isACycle)
        DoMyPunchScale(_scaleValue).Forever();
}

void PulseAnimationUI::DoPulse()
{
    // The scale returns to _targetScale first, so a second call cannot start its swing from a
    // swollen size. From 1, the defaults swing to 1.08 and back.
    StopPulse();
    _pulse = tween::Scale(GetObject(), _targetScale * _intensity, _duration)
                 .SetDelay(_delay)
                 .SetEase(_easeType)
                 .Forever(Loop::BackAndForth);
}

void PulseAnimationUI::StopPulse()
{
    _pulse.Kill();
    GetObject().SetScale(_targetScale);
}

void PulseAnimationUI::OnEnable()
{
    if (_doPulseAtStart)
        DoPulse();
}
} // namespace tov
