#pragma once

#include "engine/ui/Graphic.h"

namespace tov
{
// Shows what was drawn behind its rectangle, blurred and multiplied by its colour.
class BlurPanel : public Graphic
{
public:
    // In the canvas's units.
    float _radius = 24;

    void Draw(Painter& painter) override;
};
} // namespace tov
