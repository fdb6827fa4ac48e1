#pragma once

#include "engine/ui/Pointer.h"

namespace tov
{
// What buttons, toggles, sliders and fields share. Controls only behave: their look follows from their events.
class Control : public Widget, public PointerHandler
{
public:
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, shown, and under no locked group.
    bool IsUsable() const;
    // Held down, with the pointer still on it.
    bool IsPressed() const { return _pressed; }

    Event<bool> PressedChanged;
    Event<bool> InteractableChanged;

protected:
    // A subclass that overrides one of these calls it too.
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerLeave(const PointerEvent& event) override;

private:
    void Release();
    void SetPressed(bool pressed);

    bool _interactable = true;
    bool _pressed = false;
    // The pointer that holds it down, even from outside.
    std::optional<int> _heldBy;
};

// Whether a change made by code raises a control's Changed event.
enum class Notify
{
    No,
    Yes
};
} // namespace tov
