#pragma once

#include "engine/ui/Pointer.h"

#include <map>
#include <vector>

namespace tov
{
struct Touch;

// Turns touches and the mouse into the calls of PointerHandler.
class PointerRouter
{
public:
    void Route();
    // Takes effect at the next Route, so that a handler may ask for it.
    void CancelAll() { _cancelsAll = true; }
    // Whether a press on the interface ended in this step: its click may have closed what was under the pointer.
    bool HasJustReleasedUi() const { return _justReleasedUi; }
    bool WasTouchedWithin(double seconds) const;

    // Every press, with the object hit or null.
    Event<Object*> Pressed;

private:
    using Handlers = std::vector<Ref<Component>>;

    // One finger, or the mouse.
    struct Pointer
    {
        PointerEvent event;
        bool isDown = false;
        bool mayStartDrag = false;
        // When it went down, on the steady clock.
        double pressedAt = 0;
        // The object hit by the press, and the handlers that took the press or the drag.
        Ref<Object> pressTarget;
        Handlers pressed;
        Handlers dragged;
        Handlers hovered;
    };

    void Follow(const Touch& touch);
    void FollowMouse();
    void MoveTo(Pointer& pointer, Vec2 position);
    void Hover(Pointer& pointer, Object* target);
    void Press(Pointer& pointer, int tapCount);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool clicks);

    std::map<int, Pointer> _pointers;
    bool _cancelsAll = false;
    bool _justReleasedUi = false;
    // When a finger was last down.
    double _touchedAt = -1e9;
};
} // namespace tov
