#pragma once

#include "core/Math.h"

namespace tov
{
// The nine places of a rectangle.
enum class Align
{
    BottomLeft,
    Bottom,
    BottomRight,
    Left,
    Center,
    Right,
    TopLeft,
    Top,
    TopRight
};

// The place as fractions of the rectangle, from its bottom left corner.
inline Vec2 ToFraction(Align align)
{
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    return Vec2(column, row) * 0.5f;
}

// Room left free inside a rectangle: one figure for all sides, {horizontal, vertical} or {left, top, right, bottom}.
struct Margins
{
    constexpr Margins(float all = 0) : Margins(all, all) {}
    constexpr Margins(float horizontal, float vertical) : Margins(horizontal, vertical, horizontal, vertical) {}
    constexpr Margins(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }

    Vec2 Total() const { return {left + right, top + bottom}; }
    Box2 Inside(const Box2& box) const { return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)}; }

    float left;
    float top;
    float right;
    float bottom;
};

// Which of the two directions something applies to.
enum class Axes
{
    None,
    Horizontal,
    Vertical,
    Both
};

// Whether the axes include x (0) or y (1).
inline bool HasAxis(Axes axes, int axis)
{
    return (static_cast<int>(axes) & (1 << axis)) != 0;
}
} // namespace tov
