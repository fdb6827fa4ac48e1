#pragma once

#include "core/Math.h"

namespace tov
{
class Canvas;
class Object;

// The top-most object of a canvas, the canvases inside it aside, that stops the pointer at a screen pixel.
Object* PickInCanvas(const Canvas& canvas, Vec2 point);
} // namespace tov
