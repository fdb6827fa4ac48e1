#pragma once

#include "engine/scene/Component.h"

namespace tov
{

// Makes the 3D colliders at and under its object answer the pointer. The nearest collider under the pointer takes the
// press, unless the interface does; a trigger that belongs to no Pressable lets it through.
//
//     dealer.Add<BoxCollider>(Vec3(1, 2, 1));
//     dealer.Add<Pressable>().Clicked.Add(*this, &Dealer::Gather);
class Pressable : public Component
{
public:
    // What a press at a screen pixel would reach; null for nothing.
    static Pressable* At(Vec2 point);

    Event<> Pressed;
    // On every later frame of the press, wherever the pointer is.
    Event<> Dragged;
    // Before Released, when the press ends on it without having wandered: a pan that began on it is no click.
    Event<> Clicked;
    Event<> Released;
};

// Follows the pointer's press from frame to frame, and raises the events of the Pressable it began on.
class PressTracker
{
public:
    void Step();

private:
    Ref<Pressable> _pressed;
    int _touchId = 0;
    bool _hasWandered = false;
};

} // namespace tov
