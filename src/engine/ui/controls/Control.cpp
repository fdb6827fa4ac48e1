/*
 * Tracks which pointer holds a control and whether it is pressed, raising events only on real
 * changes.
 */
#include "engine/ui/controls/Control.h"

#include "engine/ui/Group.h"

namespace tov
{
void Control::SetInteractable(bool interactable)
{
    if (interactable == _interactable)
        return;
    _interactable = interactable;
    // Let go first, so that InteractableChanged listeners find the control no longer pressed.
    Release();
    InteractableChanged.Raise(interactable);
}

bool Control::IsUsable() const
{
    return _interactable && IsLive() && Group::AllowsInteraction(GetObject());
}

void Control::OnDisable()
{
    Release();
}

void Control::OnPointerDown(const PointerEvent& event)
{
    if (!IsUsable())
        return;
    _heldBy = event.id;
    SetPressed(true);
}

void Control::OnPointerUp(const PointerEvent&)
{
    Release();
}

void Control::OnPointerEnter(const PointerEvent& event)
{
    if (_heldBy == event.id)
        SetPressed(true);
}

void Control::OnPointerLeave(const PointerEvent& event)
{
    // The holder is remembered, so sliding back on presses the control again, while other pointers
    // have no effect.
    if (_heldBy == event.id)
        SetPressed(false);
}

void Control::Release()
{
    _heldBy.reset();
    SetPressed(false);
}

void Control::SetPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    PressedChanged.Raise(pressed);
}
} // namespace tov
