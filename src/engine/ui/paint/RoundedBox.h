#pragma once

#include "core/Math.h"

namespace tov
{
class Painter;

// A rectangle with smooth round corners, solid or only a rim, in a colour that may fade from top to bottom.
struct RoundedBox
{
    Box2 box;
    float radius = 0;
    float rim = 0;
    Color top;
    Color bottom;
    bool additive = false;
    float grey = 0;

    // Paints the part of it that lies in `visible`.
    void Paint(Painter& painter, const Box2& visible) const;
    // Paints a slice from the top, clockwise. It is meant for discs, rings and squares.
    void PaintSlice(Painter& painter, float sweepDegrees) const;
};
} // namespace tov
