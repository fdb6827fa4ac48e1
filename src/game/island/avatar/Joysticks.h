#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"

namespace tov
{
// A knob that follows a drag on its area, as far as the edge of its pad.
class Joystick : public Component, public PointerHandler
{
public:
    // The base, a child of the area, and the knob on it.
    Ref<Rect> _pad;
    Ref<Rect> _joystick;
    float _moveSpeed = 1;

protected:
    // With the place of the press in the area.
    virtual void OnPointerDownJS(Vec2 /*place*/) {}
    virtual void OnDragJS() {}
    virtual void OnPointerUpJS() {}
    // Once a frame while the stick is held off its centre.
    virtual void JoyStickMove() = 0;
    float PadRadius() const { return _pad->Width() / 2; }

    // The knob's offset: x to the right and z up.
    Vec3 _move;

private:
    bool TakesDrag(const PointerEvent&) const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnUpdate() override;
    void OnDisable() override { LetGo(); }
    void LetGo();

    std::optional<int> _heldBy;
};

// A stick that appears wherever its area is pressed.
class JoystickFloating : public Joystick
{
public:
    // Shows where to press while nobody does.
    Ref<Object> _hint;

protected:
    void OnPointerDownJS(Vec2 place) override;
    void OnPointerUpJS() override;
};

// Walks or sails the avatar, at one speed, in the direction that the stick points on the screen.
class JoyStickMovePlayer : public JoystickFloating
{
    void OnDragJS() override;
    void OnPointerUpJS() override;
    void JoyStickMove() override;
};

// Swings the following camera round the avatar.
class JoyStickMoveCamera : public JoystickFloating
{
    void JoyStickMove() override;

    float _angleXRot = 0;
    float _angleYRot = 0;
};

// Makes the avatar jump as soon as it is pressed.
class JumpButton : public Component, public PointerHandler
{
public:
    float _jumpForce = 5;

private:
    void OnPointerDown(const PointerEvent&) override;
};
} // namespace tov
