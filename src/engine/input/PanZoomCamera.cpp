/*
 * Turns drags, pinches and wheel turns into shifts of a goal, which the object then approaches a
 * part at a time. Each late update starts afresh if something else has moved the object, collects
 * the touches that count, lets panning, pinching and the wheel shift the goal in turn, runs on a
 * fling, and moves the object last. Ground points are measured from the goal rather than from the
 * object, so gestures within one frame build on each other.
 */
#include "engine/input/PanZoomCamera.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"

namespace tov
{
namespace
{

constexpr float ZoomPerNotch = 0.88f;
// Rays flatter than this meet the ground so far away that a pixel would throw the camera across the map.
constexpr float FlattestRay = 0.05f;
constexpr float Stillness = 1e-3f;

// Holds a value between two limits, or no further outside them than it already was.
float Confine(float value, float previous, float low, float high)
{
    return std::clamp(value, std::min(low, previous), std::max(high, previous));
}

} // namespace

void PanZoomCamera::OnEnable()
{
    _touchIds.clear();
    StopHere();
}

void PanZoomCamera::StopHere()
{
    _goal = _shown = GetObject().Position();
    _glide = {};
}

void PanZoomCamera::OnLateUpdate()
{
    const float seconds = Time::RealDelta();
    if (GetObject().Position() != _shown || _followFactor <= 0)
        StopHere();
    // Asked for before the early return, so that touches that begin or end while the camera is
    // frozen are still entered and dropped.
    const std::vector<Touch> touches = OwnTouches();
    if (_followFactor <= 0 || seconds <= 0)
        return;

    const bool panned = Pan(touches);
    const bool pinched = Pinch(touches);
    const bool wheeled = Wheel();
    if (touches.empty() && glm::length(_glide) > Stillness)
    {
        _glide *= std::exp(-_glideDrag * seconds);
        MoveGoal(_glide * seconds);
    }
    if (glm::distance(_shown, _goal) > Stillness)
    {
        GetObject().SetPosition(Lerp(_shown, _goal, 1 - std::exp(-_followFactor * seconds)));
        // Read back rather than kept from the blend: the test at the top is exact, and a position
        // rounded on its way through the object would pass for an outside move.
        _shown = GetObject().Position();
    }
    if (panned || pinched || wheeled)
        Gestured.Raise();
}

std::vector<Touch> PanZoomCamera::OwnTouches()
{
    std::vector<Touch> touches;
    for (const Touch& touch : Input::Get().Touches())
    {
        if (touch.phase == TouchPhase::Began && !Ui::Get().Pick(touch.position))
        {
            _touchIds.insert(touch.id);
            _glide = {};
        }
        if (_touchIds.contains(touch.id) && touches.size() < 2)
            touches.push_back(touch);
        if (touch.IsOver())
            _touchIds.erase(touch.id);
    }
    return touches;
}

bool PanZoomCamera::Pan(const std::vector<Touch>& touches)
{
    if (touches.empty())
        return false;
    const Vec2 middle = (touches.front().position + touches.back().position) / 2.f;
    const Vec2 delta = (touches.front().delta + touches.back().delta) / 2.f;
    const auto from = ToGround(middle - delta);
    const auto to = ToGround(middle);
    // The camera goes against the finger: ground that should slide from x = 2 to x = 3 takes a
    // step of -1. The zero for y keeps rounding from changing the height.
    const Vec3 step = from && to ? (*from - *to) * Vec3(1, 0, 1) : Vec3(0);
    MoveGoal(step);

    // Smoothed, so that a finger that rests before it lifts throws nothing.
    if (touches.size() > 1)
        _glide = {};
    else if (!touches.front().IsOver())
        _glide = Lerp(_glide, step / Time::RealDelta(), 0.6f);
    return delta != Vec2(0);
}

bool PanZoomCamera::Pinch(const std::vector<Touch>& touches)
{
    if (touches.size() < 2)
        return false;
    const Vec2 span = touches[1].position - touches[0].position;
    const float before = glm::length(span - touches[1].delta + touches[0].delta);
    const float after = glm::length(span);
    if (before < 1 || after < 1 || before == after)
        return false;
    Zoom(touches[0].position + span / 2.f, before / after);
    return true;
}

bool PanZoomCamera::Wheel()
{
    const Input& input = Input::Get();
    if (input.Wheel() == 0 || Ui::Get().Pick(input.PointerPosition()))
        return false;
    Zoom(input.PointerPosition(), std::pow(ZoomPerNotch, input.Wheel()));
    return true;
}

void PanZoomCamera::Zoom(Vec2 pixel, float factor)
{
    const auto toGround = ToGround(pixel);
    if (!toGround)
        return;
    // The offset's y is minus the height above the ground. From 20 above a ground at 0, a factor
    // of 0.5 asks for 10, and the goal then goes (10 - 20) / -20, half the way, along the ray,
    // which keeps the same ground under the pixel.
    const float height = Confine(_groundHeight - toGround->y * factor, _goal.y, _minHeight, _maxHeight);
    MoveGoal(*toGround * ((height - _goal.y) / toGround->y));
}

std::optional<Vec3> PanZoomCamera::ToGround(Vec2 pixel) const
{
    const Vec3 direction = GetObject().Require<Camera>().ScreenRay(pixel).direction;
    // The second test also keeps the result's y below zero for Zoom, which divides by it.
    if (direction.y > -FlattestRay || _goal.y <= _groundHeight)
        return std::nullopt;
    return direction * ((_groundHeight - _goal.y) / direction.y);
}

void PanZoomCamera::MoveGoal(Vec3 by)
{
    _goal = {Confine(_goal.x + by.x, _goal.x, _leftLimit, _rightLimit), _goal.y + by.y,
             Confine(_goal.z + by.z, _goal.z, _nearLimit, _farLimit)};
}

} // namespace tov
