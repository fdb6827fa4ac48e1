#pragma once

#include "game/arena/FirstOfKind.h"

namespace tov::blocks
{
class Shape;

// Carries the held shape under the pointer. A pause or a duel takes it out of the player's hand, and only a fresh press
// picks one up again.
class DragController : public FirstOfKind<DragController>
{
public:
    void InitDrag(Shape& shape);

    // A press that began outside the tray picks up the shape it is over once it has lasted this long.
    float _waitingTimeBeforeEnableDrag = 1;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Drop();
    void Interrupt();

    Ref<Shape> _shape;
    float _heldTime = 0;
};
} // namespace tov::blocks
