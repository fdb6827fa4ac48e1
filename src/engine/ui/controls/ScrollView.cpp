#include "engine/ui/controls/ScrollView.h"

#include "engine/ui/Group.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
constexpr float WheelStep = 120;
// Rates at which a fling dies away and an overshoot springs back, per second.
constexpr float Friction = 2.5f;
constexpr float EdgeFriction = 30;
constexpr float Spring = 12;
// A finger that was slower than this, in units a second, meant to put the content down.
constexpr float SlowestFling = 120;
constexpr float RestSpeed = 15;
constexpr float RestDistance = 0.5f;
// How much of the latest step's speed goes into that of a drag.
constexpr float SpeedBlend = 0.6f;

// How far the content follows a pull past its end: less and less, and never a whole view.
float Resist(float pull, float view)
{
    constexpr float Give = 0.5f;
    return view > 0 ? pull * Give * view / (view + std::abs(pull) * Give) : 0;
}
} // namespace

Object& ScrollView::Content() const
{
    return _content->GetObject();
}

ScrollView& ScrollView::SetDirection(Axes axes)
{
    _axes = axes;
    _content->Stretch().SetPivot(Vec2(0.5f));
    if (axes == Axes::Both)
        _content->Pin(Align::TopLeft);
    else
        _content->Dock(axes == Axes::Horizontal ? Edge::Left : Edge::Top, 0).FitContent(axes);
    return *this;
}

Vec2 ScrollView::NormalizedPosition() const
{
    const Box2 limits = Limits();
    Vec2 fraction(0, 1);
    for (int axis = 0; axis < 2; ++axis)
    {
        if (limits.Size()[axis] > 0)
            fraction[axis] = (limits.max[axis] - Position()[axis]) / limits.Size()[axis];
    }
    return fraction;
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollView::SetNormalizedX(float x)
{
    SetNormalized(0, x);
}

void ScrollView::SetNormalizedY(float y)
{
    SetNormalized(1, y);
}

void ScrollView::FocusOn(const Rect& item)
{
    GetRect().LayOutNow();
    const Box2 limits = Limits();
    const Vec2 centred = Position() + GetRect().LocalBox().Center() - item.BoxIn(GetObject()).Center();
    StopMoving();
    MoveAlongAxes(glm::clamp(centred, limits.min, limits.max));
}

void ScrollView::OnAttach()
{
    Widget::OnAttach();
    GetObject().Add<Mask>();
    _content = Rect::Of(GetObject().AddChild("Content"));
    SetDirection(Axes::Vertical);
}

void ScrollView::OnLateUpdate()
{
    const float seconds = Time::RealDelta();
    if (seconds <= 0)
        return;
    // A list that is emptied and filled again in one step must not be seen empty.
    Ui::Get().ResolveLayouts();
    if (_drag)
        _velocity = glm::mix(_velocity, (Position() - _lastPosition) / seconds, SpeedBlend);
    else
        Coast(seconds);
    if (Position() == _lastPosition)
        return;
    _lastPosition = Position();
    Scrolled.Raise(NormalizedPosition());
}

void ScrollView::OnDisable()
{
    _drag.reset();
    StopMoving();
}

bool ScrollView::TakesDrag(const PointerEvent& event) const
{
    if (_drag || _axes == Axes::None)
        return false;
    // A drag across its direction belongs to a view further up that goes that way, if there is one.
    const int axis = std::abs(event.delta.x) > std::abs(event.delta.y) ? 0 : 1;
    if (HasAxis(_axes, axis))
        return true;
    for (Object* above = GetObject().Parent(); above; above = above->Parent())
    {
        const ScrollView* outer = above->Get<ScrollView>();
        if (outer && outer->IsEnabled() && HasAxis(outer->_axes, axis))
            return false;
    }
    return true;
}

void ScrollView::OnDragBegin(const PointerEvent& event)
{
    StopMoving();
    _lastPosition = Position();
    _drag = Drag{event.id, GetRect().ScreenToLocal(event.position - event.delta).value_or(Vec2(0)), Vec2(0)};
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    const std::optional<Vec2> pointer = GetRect().ScreenToLocal(event.position);
    if (!_drag || _drag->pointerId != event.id || !pointer)
        return;
    // Step by step, so that content which grows or is moved during the drag does not jump back.
    const Box2 limits = Limits();
    const Vec2 wanted = Position() + _drag->slack + *pointer - _drag->pointer;
    Vec2 position = glm::clamp(wanted, limits.min, limits.max);
    for (int axis = 0; axis < 2 && _elastic; ++axis)
        position[axis] += Resist(wanted[axis] - position[axis], GetRect().Size()[axis]);
    MoveAlongAxes(position);
    _drag->pointer = *pointer;
    _drag->slack = _elastic ? wanted - position : Vec2(0);
}

void ScrollView::OnDragEnd(const PointerEvent& event)
{
    if (!_drag || _drag->pointerId != event.id)
        return;
    _drag.reset();
    if (!_inertia || glm::length(_velocity) < SlowestFling)
        StopMoving();
}

void ScrollView::OnWheel(const PointerEvent& event)
{
    const Box2 limits = Limits();
    const Vec2 step = (_axes == Axes::Horizontal ? Vec2(1, 0) : Vec2(0, -1)) * event.wheel * WheelStep;
    StopMoving();
    MoveAlongAxes(glm::clamp(Position() + step, limits.min, limits.max));
}

Vec2 ScrollView::Position() const
{
    return Content().LocalPosition();
}

void ScrollView::SetPosition(Vec2 position)
{
    if (position != Position())
        Content().SetLocalPosition(Vec3(position, Content().LocalPosition().z));
}

void ScrollView::MoveAlongAxes(Vec2 position)
{
    SetPosition({HasAxis(_axes, 0) ? position.x : Position().x, HasAxis(_axes, 1) ? position.y : Position().y});
}

Box2 ScrollView::Limits() const
{
    const Box2 view = GetRect().LocalBox();
    const Vec2 pivot = _content->Pivot();
    // Content smaller than the view rests against the side that its pivot is on.
    const Vec2 size = glm::max(_content->Size() * Vec2(Content().Scale()), view.Size());
    const Vec2 highest = view.min + pivot * size;
    return {highest - (size - view.Size()), highest};
}

void ScrollView::SetNormalized(int axis, float fraction)
{
    GetRect().LayOutNow();
    const Box2 limits = Limits();
    Vec2 position = Position();
    position[axis] =
        limits.max[axis] - limits.Size()[axis] * (std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0f, 1.0f));
    _velocity[axis] = 0;
    SetPosition(position);
}

void ScrollView::Coast(float seconds)
{
    const Box2 limits = Limits();
    Vec2 position = Position() + _velocity * seconds;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float inside = std::clamp(position[axis], limits.min[axis], limits.max[axis]);
        const float overshoot = (position[axis] - inside) * std::exp(-Spring * seconds);
        _velocity[axis] *= std::exp(-(overshoot != 0 ? EdgeFriction : Friction) * seconds);
        if (std::abs(_velocity[axis]) < RestSpeed)
            _velocity[axis] = 0;
        position[axis] = _elastic && std::abs(overshoot) > RestDistance ? inside + overshoot : inside;
    }
    MoveAlongAxes(position);
}
} // namespace tov
