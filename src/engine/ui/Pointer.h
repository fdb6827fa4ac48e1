#pragma once

#include "core/Event.h"
#include "engine/ui/Widget.h"

namespace tov
{
// What a finger or the mouse did. Positions are screen pixels.
struct PointerEvent
{
    int id = 0;
    Vec2 position{0};
    // Since the previous event of a drag; for the first, since the press.
    Vec2 delta{0};
    Vec2 pressPosition{0};
    // In notches; positive is away from the player.
    float wheel = 0;
    int tapCount = 1;
    // The top-most object under the pointer now, if any.
    Ref<Object> target;
};

// Inherited, beside Component, by whatever answers the pointer; its whole rectangle then stops the pointer.
// A press, a drag or the wheel goes to the nearest object at or above the one hit that takes it, and there to every
// enabled handler that takes it. Once something takes a drag there is no click, and the others get their up at once.
class PointerHandler
{
public:
    virtual bool TakesPress() const { return true; }
    // Asked once the pointer has moved a little; the event's delta tells which way.
    virtual bool TakesDrag(const PointerEvent&) const { return false; }
    virtual bool TakesWheel() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Follows an up over the object that was pressed.
    virtual void OnClick(const PointerEvent&) {}
    // These three reach every handler at or above the object hit.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerLeave(const PointerEvent&) {}
    virtual void OnPressInside(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnWheel(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

// The pointer as plain events. It takes presses and drags only when they have listeners.
class PointerEvents : public Widget, public PointerHandler
{
public:
    Event<const PointerEvent&> Down;
    Event<const PointerEvent&> Up;
    Event<const PointerEvent&> Clicked;
    Event<const PointerEvent&> Entered;
    Event<const PointerEvent&> Left;
    Event<const PointerEvent&> DragBegan;
    Event<const PointerEvent&> Dragged;
    Event<const PointerEvent&> DragEnded;

private:
    bool TakesPress() const override { return Down.HasListeners() || Up.HasListeners() || Clicked.HasListeners(); }
    bool TakesDrag(const PointerEvent&) const override
    {
        return DragBegan.HasListeners() || Dragged.HasListeners() || DragEnded.HasListeners();
    }

    void OnPointerDown(const PointerEvent& event) override { Down.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { Up.Raise(event); }
    void OnClick(const PointerEvent& event) override { Clicked.Raise(event); }
    void OnPointerEnter(const PointerEvent& event) override { Entered.Raise(event); }
    void OnPointerLeave(const PointerEvent& event) override { Left.Raise(event); }
    void OnDragBegin(const PointerEvent& event) override { DragBegan.Raise(event); }
    void OnDrag(const PointerEvent& event) override { Dragged.Raise(event); }
    void OnDragEnd(const PointerEvent& event) override { DragEnded.Raise(event); }
};
} // namespace tov
