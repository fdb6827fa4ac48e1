#pragma once

#include "engine/ui/text/TextBlock.h"

namespace tov
{
class Painter;

// Paints a text in a box: its shadow, then its outline, then its letters and pictures.
void PaintText(Painter& painter, const TextBlock& block, const Box2& box, Color color, const TextEffects& effects);
} // namespace tov
