/*
 * Compares the touches and the mouse with the state kept for each pointer id and turns the
 * differences into handler calls. A pointer is moved first, which refreshes its target and hover,
 * and then pressed, dragged or released. The press fixes which object the rest of the gesture
 * belongs to, while the hover target follows the position. State is updated before the calls that
 * depend on it go out, because a handler can change the interface while it runs.
 */
#include "engine/ui/PointerRouter.h"

#include "core/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace tov
{
namespace
{
using Handlers = std::vector<Ref<Component>>;
using Call = void (PointerHandler::*)(const PointerEvent&);

constexpr int MouseId = 0;
// How far a press may wander, in units of the design, and still be a tap.
constexpr float DragThreshold = 20;

template <class Takes>
void AddHandlers(const Object& object, Takes takes, Handlers& handlers)
{
    for (Component* component : object.GetAll<Component>())
    {
        const auto* handler = dynamic_cast<const PointerHandler*>(component);
        if (handler && component->IsLive() && takes(*handler))
            handlers.emplace_back(component);
    }
}

// Stops at the first object with a taker, but collects that object's other takers too. A null
// object gives an empty list.
template <class Takes>
Handlers NearestHandlers(const Object* object, Takes takes)
{
    Handlers handlers;
    for (; object && handlers.empty(); object = object->Parent())
        AddHandlers(*object, takes, handlers);
    return handlers;
}

Handlers AllHandlers(const Object* object)
{
    Handlers handlers;
    for (; object; object = object->Parent())
        AddHandlers(*object, [](const PointerHandler&) { return true; }, handlers);
    return handlers;
}

Handlers PressHandlers(const Object* object)
{
    return NearestHandlers(object, [](const PointerHandler& handler) { return handler.TakesPress(); });
}

Handlers Without(Handlers handlers, const Handlers& others)
{
    std::erase_if(handlers, [&](const Ref<Component>& handler) { return std::ranges::count(others, handler) > 0; });
    return handlers;
}

void Send(const Handlers& handlers, Call call, const PointerEvent& event)
{
    for (const Ref<Component>& component : handlers)
    {
        // Checked right before the call, since an earlier handler in the list may have disabled or
        // destroyed this one.
        if (component && component->IsLive())
            Guard([&] { (dynamic_cast<PointerHandler&>(*component).*call)(event); });
    }
}
} // namespace

bool PointerRouter::WasTouchedWithin(double seconds) const
{
    const bool isDown = std::ranges::any_of(_pointers, [](const auto& entry) { return entry.second.isDown; });
    // _touchedAt is set at press and release but not in between, so a finger held for 10 seconds
    // needs the isDown test to count as touching within 5.
    return isDown || Clock::Steady() - _touchedAt < seconds;
}

void PointerRouter::Route()
{
    // Cleared before the releases below, which may set it again for this step.
    _justReleasedUi = false;
    // The request is cleared before handlers run, so a CancelAll made by one of them lasts until
    // the next Route.
    if (std::exchange(_cancelsAll, false))
    {
        // The entries stay in the map. A finger still down then moves with no press and no drag,
        // so its handlers hear no more than hover changes until it presses again.
        for (auto& [id, pointer] : _pointers)
            Release(pointer, false);
    }
    for (const Touch& touch : Input::Get().Touches())
        Follow(touch);
    FollowMouse();
}

void PointerRouter::Follow(const Touch& touch)
{
    Pointer& pointer = _pointers[touch.id];
    pointer.event.id = touch.id;
    // A resting finger is not picked again, so its target and delta stay as they were.
    if (touch.phase == TouchPhase::Stationary)
        return;
    // An id that begins again while still down ends its old press first, before MoveTo replaces
    // the old position and target.
    if (touch.phase == TouchPhase::Began)
        Release(pointer, false);
    MoveTo(pointer, touch.position);
    if (touch.phase == TouchPhase::Began)
        return Press(pointer, touch.tapCount);
    // Runs for the last position as well, so a quick swipe that passes the threshold just as it
    // ends can still become a drag instead of a click.
    Drag(pointer);
    if (touch.phase == TouchPhase::Moved)
        return;
    // Phases other than Ended that get this far release without a click.
    Release(pointer, touch.phase == TouchPhase::Ended);
    // A lifted finger hovers over nothing, so its handlers get their leave before the entry goes.
    // The mouse keeps its entry and its hover. The pointer reference is invalid after the erase.
    if (touch.id != MouseId)
    {
        Hover(pointer, nullptr);
        _pointers.erase(touch.id);
    }
}

void PointerRouter::FollowMouse()
{
    const Input& input = Input::Get();
    Pointer& mouse = _pointers[MouseId];
    // The wheel picks again even when the mouse is still, because the content under it may have
    // moved.
    if (input.Touches().empty() && (input.PointerPosition() != mouse.event.position || input.Wheel() != 0))
        MoveTo(mouse, input.PointerPosition());
    if (input.Wheel() == 0)
        return;
    // A copy, so that the wheel value does not stay in the mouse's stored event.
    PointerEvent event = mouse.event;
    event.wheel = input.Wheel();
    Send(NearestHandlers(event.target.Get(), [](const PointerHandler& handler) { return handler.TakesWheel(); }),
         &PointerHandler::OnWheel, event);
}

void PointerRouter::MoveTo(Pointer& pointer, Vec2 position)
{
    pointer.event.delta = position - pointer.event.position;
    pointer.event.position = position;
    Hover(pointer, Ui::Get().Pick(position));
}

void PointerRouter::Hover(Pointer& pointer, Object* target)
{
    pointer.event.target = target;
    // Handlers in both lists hear nothing: going from one child to its sibling sends no leave or
    // enter to the parent they share. The leaves go out first, and their event already names the
    // new target.
    const Handlers before = std::exchange(pointer.hovered, AllHandlers(target));
    Send(Without(before, pointer.hovered), &PointerHandler::OnPointerLeave, pointer.event);
    Send(Without(pointer.hovered, before), &PointerHandler::OnPointerEnter, pointer.event);
}

void PointerRouter::Press(Pointer& pointer, int tapCount)
{
    pointer.isDown = true;
    pointer.mayStartDrag = true;
    pointer.event.pressPosition = pointer.event.position;
    pointer.event.delta = Vec2(0);
    pointer.event.tapCount = tapCount;
    _touchedAt = Clock::Steady();
    pointer.pressedAt = _touchedAt;
    // A press on a canvas that has just opened is swallowed: it reaches no handler and cannot
    // become a drag. The pointer still counts as down, so its release is tracked as usual.
    if (const Object* target = pointer.event.target.Get(); target && Canvas::IsJustOpened(*target))
    {
        pointer.pressTarget = nullptr;
        pointer.mayStartDrag = false;
        Pressed.Raise(nullptr);
        return;
    }
    pointer.pressTarget = pointer.event.target;
    pointer.pressed = PressHandlers(pointer.pressTarget.Get());
    Pressed.Raise(pointer.pressTarget.Get());
    // Goes to the hovered handlers, whether they take presses or not.
    Send(pointer.hovered, &PointerHandler::OnPressInside, pointer.event);
    Send(pointer.pressed, &PointerHandler::OnPointerDown, pointer.event);
}

void PointerRouter::Drag(Pointer& pointer)
{
    PointerEvent& event = pointer.event;
    // Scaled by screen height: on a screen twice as tall as the design, the 20 units become 40
    // pixels.
    const float threshold = DragThreshold * Screen::Size().y / Canvas::DesignSize.y;
    if (pointer.mayStartDrag && glm::distance(event.position, event.pressPosition) > threshold)
    {
        // Cleared whether or not a taker is found, so a press offers its drag once.
        pointer.mayStartDrag = false;
        // The first delta covers the whole way since the press. Pressed at x 100, last seen at 115
        // and now at 130, it is 30 rather than 15.
        event.delta = event.position - event.pressPosition;
        pointer.dragged = NearestHandlers(pointer.pressTarget.Get(),
                                          [&](const PointerHandler& handler) { return handler.TakesDrag(event); });
        // With no taker the press stays alive and may still end in a click.
        if (pointer.dragged.empty())
            return;
        // A handler that took both keeps its press until the drag ends.
        const Handlers dropped = Without(pointer.pressed, pointer.dragged);
        // Leaves the handlers found in both lists: with A and B pressed and B dragging, A is
        // dropped and B stays pressed.
        pointer.pressed = Without(pointer.pressed, dropped);
        Send(dropped, &PointerHandler::OnPointerUp, event);
        Send(pointer.dragged, &PointerHandler::OnDragBegin, event);
    }
    if (event.delta != Vec2(0))
        Send(pointer.dragged, &PointerHandler::OnDrag, event);
}

void PointerRouter::Release(Pointer& pointer, bool clicks)
{
    // Makes a second release harmless: the real end of a cancelled press sends no further up.
    if (!pointer.isDown)
        return;
    pointer.isDown = false;
    pointer.mayStartDrag = false;
    _touchedAt = Clock::Steady();
    _justReleasedUi |= pointer.pressTarget.Life().IsSet();
    // Both lists are emptied before the calls, so the pointer no longer holds them while handlers
    // run.
    const Handlers pressed = std::exchange(pointer.pressed, {});
    const Handlers dragged = std::exchange(pointer.dragged, {});
    // Worked out before the ups go out, since those may change the tree. If A was pressed and the
    // finger now rests on B, A counts as missed and gets its up but no click.
    const Handlers missed = Without(pressed, PressHandlers(pointer.event.target.Get()));
    Send(pressed, &PointerHandler::OnPointerUp, pointer.event);
    Send(dragged, &PointerHandler::OnDragEnd, pointer.event);
    // A page that came by itself while the finger was down is not what the finger meant.
    const Object* target = pointer.event.target.Get();
    if (clicks && dragged.empty() && !(target && Canvas::OpenedAfter(*target, pointer.pressedAt)))
        Send(Without(pressed, missed), &PointerHandler::OnClick, pointer.event);
}
} // namespace tov
