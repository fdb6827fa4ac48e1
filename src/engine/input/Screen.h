#pragma once

#include "core/Math.h"

namespace tov
{
// The part of the window that the game fills, in pixels from its bottom left.
class Screen
{
public:
    static Vec2 Size() { return _size; }
    static float Width() { return _size.x; }
    static float Height() { return _size.y; }
    static Box2 Area() { return {Vec2(0), _size}; }
    // What no notch or system bar covers.
    static Box2 SafeArea() { return {_insets.min, _size - _insets.max}; }

    // `insets` holds the covered margins at the bottom left and at the top right.
    static void Set(Vec2 size, Box2 insets = {})
    {
        _size = size;
        _insets = insets;
    }

private:
    static inline Vec2 _size{540, 960};
    static inline Box2 _insets;
};
} // namespace tov
