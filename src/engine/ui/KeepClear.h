#pragma once

#include "engine/render/Listed.h"

#include <optional>
#include <vector>

namespace tov
{
// Marks interface that pictures standing in the world move out from under, so that they can still be read and tapped:
// the buttons along the edges of a screen, say. It stands for its shown children (a column stands for its buttons, not
// for its empty end), and for its own rectangle when it draws one or has no children.
//
//     column.Add<KeepClear>();
//     const Vec2 shift = KeepClear::WayOut(bubbleBox);
class KeepClear : public Listed<KeepClear>
{
public:
    // Kept between the box and what it clears, in units of the canvas.
    float _margin = 16;

    // In screen pixels, with the margin, as the last layout left it; empty while the object, its children or its
    // canvas are hidden.
    std::optional<Box2> ScreenBox() const;
    // Those of all, taken once a frame.
    static const std::vector<Box2>& ScreenBoxes();

    // The least shift in screen pixels that takes a box out from under these, without moving it farther off the
    // screen than it already is. Zero for a box that nothing covers, or whose middle is off the screen.
    static Vec2 WayOut(Box2 box, const std::vector<Box2>& covers, Box2 screen);
    static Vec2 WayOut(Box2 box);
};
} // namespace tov
