#pragma once

#include "engine/ui/Pointer.h"

namespace tov::blocks
{
class Shape;

// Keeps one place of the tray supplied with a random shape.
class BlockSpawner : public Component
{
public:
    void SpawnShape();
    // A quarter turn clockwise.
    void Rotate();
    Ref<Shape> SpawnedShape() const { return _spawnedShape; }

    // The parent of the shapes, in the world.
    Ref<Object> shapeContainer;

private:
    void OnCreate() override;

    Ref<Shape> _spawnedShape;
};

// A slot of the tray: a press picks its shape up, and a quick tap also turns it.
class BlockSlotButton : public Widget, public PointerHandler
{
public:
    static constexpr double LongestTap = 0.5;

    Ref<BlockSpawner> _spawner;

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    double _lastTimeClick = 0;
};
} // namespace tov::blocks
