/*
 * Turns a pointer position into a value within a range, snapped to steps if there are any, and
 * shows it through an optional fill and handle. All changes pass through SetValue.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace tov
{
float Slider::Fraction() const
{
    return _max > _min ? (_value - _min) / (_max - _min) : 0;
}

Slider& Slider::SetValue(float value, Notify notify)
{
    // Steps count from the minimum. From 0 to 10 by 4, a value of 10 rounds to 12 and the clamp
    // brings it back to 10, so the end stays reachable.
    if (_step > 0)
        value = _min + std::round((value - _min) / _step) * _step;
    // A clamp would let NaN through.
    value = std::isnan(value) ? _min : std::clamp(value, _min, _max);
    const bool changed = value != _value;
    _value = value;
    Show();
    if (changed && notify == Notify::Yes)
        Changed.Raise(value);
    return *this;
}

Slider& Slider::SetRange(float min, float max, float step)
{
    _min = min;
    _max = std::max(min, max);
    _step = step;
    return SetValue(_value, Notify::No);
}

Slider& Slider::SetFill(Image& fill)
{
    _fill = fill;
    Show();
    return *this;
}

Slider& Slider::SetHandle(Rect& handle)
{
    _handle = handle;
    Show();
    return *this;
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    MoveTo(event.position);
}

void Slider::OnDrag(const PointerEvent& event)
{
    MoveTo(event.position);
}

void Slider::MoveTo(Vec2 screenPoint)
{
    if (!IsUsable())
        return;
    // The handle is anchored within its parent, so the pointer is measured there too. On a track
    // 200 wide, 50 from the left gives 2.5 of 0 to 10.
    const Rect& track = _handle ? Rect::Of(*_handle->GetObject().Parent()) : GetRect();
    const std::optional<Vec2> local = track.ScreenToLocal(screenPoint);
    if (local && track.Width() > 0)
        SetValue(_min + (_max - _min) * (local->x - track.LocalBox().min.x) / track.Width());
}

void Slider::Show()
{
    if (_fill)
        _fill->_fillAmount = Fraction();
    if (_handle)
        _handle->SetAnchors({Fraction(), _handle->AnchorMin().y}, {Fraction(), _handle->AnchorMax().y});
}
} // namespace tov
