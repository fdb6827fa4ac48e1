/*
 * Joins a text block to its rectangle: the block measures, arranges and finds links for the size
 * it is given, and the label supplies that size and turns screen points into the block's space.
 */
#include "engine/ui/Label.h"

#include "engine/ui/paint/TextPainter.h"

#include <cmath>

namespace tov
{
std::string Label::LinkAt(Vec2 screenPoint) const
{
    const Rect& rect = GetRect();
    const std::optional<Vec2> local = rect.ScreenToLocal(screenPoint);
    return local ? Block().LinkAt(rect.Size(), *local - rect.LocalBox().min) : std::string();
}

float Label::ShownSize() const
{
    return Block().Arrange(GetRect().Size()).size;
}

bool Label::Overflows() const
{
    return !Text().empty() && Block().Arrange(GetRect().Size()).overflows;
}

void Label::Draw(Painter& painter)
{
    PaintText(painter, Block(), GetRect().LocalBox(), _color, _effects);
}

float Label::ContentWidth() const
{
    return std::ceil(Block().Measure().x);
}

float Label::ContentHeight(float width) const
{
    // Taking off 0.01 keeps rounding noise from adding a unit: 40.005 gives 40, not 41.
    return std::ceil(Block().Measure(width).y - 0.01f);
}

void Label::OnAttach()
{
    Graphic::OnAttach();
    // Takes over from an Image already set as the content.
    GetRect().SetContent(*this);
}
} // namespace tov
