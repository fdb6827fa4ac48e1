#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

// Small components that keep their object moving.
namespace tov
{
// Spins about one of its own axes.
class Rotate_Object : public Component
{
public:
    enum class Axes
    {
        X,
        Y,
        Z
    };
    enum class Direction
    {
        clockwise = 1,
        counterClockwise = -1
    };

    explicit Rotate_Object(Axes axes = Axes::Y, float degreesPerSecond = 0) : speed(degreesPerSecond), _axes(axes) {}

    float speed;
    bool rotate = true;
    Axes _axes;
    Direction _direction = Direction::clockwise;

private:
    void OnUpdate() override;
};

// Takes the main camera's heading, and stays upright: a sign on it is read from the camera, as its forward axis points
// where the camera looks.
class UILookAtCamera : public Component
{
    void OnUpdate() override;
};

// Turns its forward axis towards the main camera, once the camera has moved for the frame. What it carries to be seen
// from the camera, such as a sprite, lies turned half round.
class LookAtCamera : public Component
{
    void OnStart() override { TakeCamera(); }
    void OnLateUpdate() override;
    void TakeCamera();

    // Taken when it starts, and again when that camera has gone.
    Ref<Object> _camera;
};

// Glides from a start point to a target, again and again, as a hand that shows a gesture. It starts over each time
// it is shown.
class Tuto_HandMotion : public Component
{
public:
    // In the space of its object's parent, so that the gesture goes along when what it points at moves.
    Vec3 _targetPosition;
    // The start point, found again before each move.
    Ref<Object> _parent;
    // Seconds a move.
    float _speed = 1.5f;

private:
    void OnEnable() override;
    void OnDisable() override;
};

// Scale effects for events to be bound to, or an endless punch.
class DoPunchScale : public Component
{
public:
    Tween DoMyPunchScale(Vec3 scaleValue);
    void DoScale(float scaleValue);
    void DoScaleReset();

    bool _onStart = false;
    bool _isACycle = false;
    Vec3 _scaleValue;
    Vec3 _startScale;
    float _duration = 0.5f;

private:
    void OnStart() override;
};

// Swells and shrinks to draw the eye.
class PulseAnimationUI : public Component
{
public:
    void DoPulse();
    void StopPulse();

    Vec3 _targetScale{1};
    // The factor that the scale swings to.
    float _intensity = 1.08f;
    float _duration = 0.3f;
    float _delay = 0;
    Ease _easeType = Ease::OutQuad;
    bool _doPulseAtStart = true;

private:
    void OnEnable() override;
    void OnDisable() override { StopPulse(); }

    Tween _pulse;
};

// Destroys its object a while after it starts.
class DestroyDelayed : public Component
{
public:
    explicit DestroyDelayed(float delay = 1) : _delay(delay) {}

    float _delay;

private:
    void OnStart() override { GetObject().Destroy(_delay); }
};
} // namespace tov
