#pragma once

#include "engine/ui/Widget.h"

namespace tov
{
class Painter;

// Something that a canvas draws: parents before children, and siblings in their order.
class Graphic : public Widget
{
public:
    Color _color{1, 1, 1, 1};
    // Whether its rectangle stops the pointer, however see-through it is.
    bool _rayTarget = true;

    // Draws in the object's own space. No game logic belongs here: most frames of a test are not drawn.
    virtual void Draw(Painter& painter) = 0;
};
} // namespace tov
