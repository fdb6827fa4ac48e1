#pragma once

#include "engine/ui/controls/Control.h"

namespace tov
{
class Image;

// A value chosen along its rectangle, from left to right. Not interactable, it serves as a gauge.
class Slider : public Control
{
public:
    float Value() const { return _value; }
    float Min() const { return _min; }
    float Max() const { return _max; }
    // The value's place in the range, from 0 to 1.
    float Fraction() const;
    Slider& SetValue(float value, Notify notify = Notify::Yes);
    // With a step above zero, values are whole steps from the minimum.
    Slider& SetRange(float min, float max, float step = 0);
    // The image whose fill amount shows the value.
    Slider& SetFill(Image& fill);
    // The rectangle that travels across its parent, which is then the track that the pointer is measured on.
    Slider& SetHandle(Rect& handle);

    Event<float> Changed;

protected:
    bool TakesDrag(const PointerEvent&) const override { return IsUsable(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void MoveTo(Vec2 screenPoint);
    void Show();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    float _step = 0;
    Ref<Image> _fill;
    Ref<Rect> _handle;
};
} // namespace tov
