/*
 * Draws a sprite or a rounded shape, whole or partly filled, and reports the sprite's size to the
 * layout. SetSprite and SetShape choose between the two through `_isShape`, and Draw turns to
 * DrawShape or DrawSprite once it has ruled out what cannot be seen. Both share FilledPart for
 * straight fills and SweepDegrees for radial ones.
 */
#include "engine/ui/Image.h"

#include "engine/ui/paint/Painter.h"
#include "engine/ui/paint/RoundedBox.h"

#include <algorithm>

namespace tov
{
namespace
{
// The texture coordinates of a part of a box that `uv` covers whole.
Box2 UvOfPart(const Box2& part, const Box2& whole, const Box2& uv)
{
    const Vec2 scale = uv.Size() / whole.Size();
    return {uv.min + (part.min - whole.min) * scale, uv.min + (part.max - whole.min) * scale};
}

Box2 PictureBox(const Box2& box, Vec2 pictureSize, ImageFit fit)
{
    if (fit == ImageFit::Stretch)
        return box;
    // For a 200x100 box and a 100x100 picture the ratios are 2 and 1: Cover takes 2 and reaches
    // past the box at 200x200, Contain takes 1 and stays inside at 100x100.
    const Vec2 ratio = box.Size() / pictureSize;
    const Vec2 half =
        pictureSize / 2.0f * (fit == ImageFit::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y));
    return {box.Center() - half, box.Center() + half};
}
} // namespace

Image& Image::SetSprite(SpritePtr sprite, ImageFit fit)
{
    // Read before the move below replaces the sprite. Only a change of size asks for a new layout,
    // so swapping pictures of one size does not.
    const Vec2 sizeBefore = _sprite ? _sprite->size : Vec2(0);
    _sprite = std::move(sprite);
    _fit = fit;
    _isShape = false;
    if (sizeBefore != (_sprite ? _sprite->size : Vec2(0)))
        GetRect().InvalidateLayout();
    return *this;
}

Image& Image::SetTexture(TexturePtr texture)
{
    return SetSprite(texture ? Sprite::Of(std::move(texture)) : nullptr);
}

Image& Image::SetShape(Color color, float cornerRadius, float rimWidth)
{
    // Must come before `_isShape` is set, since SetSprite clears it.
    SetSprite(nullptr);
    _isShape = true;
    _cornerRadius = cornerRadius;
    _rimWidth = rimWidth;
    return SetColor(color);
}

Image& Image::SetColor(Color color)
{
    _color = color;
    return *this;
}

Image& Image::SetFill(Fill fill, float amount)
{
    _fill = fill;
    _fillAmount = amount;
    return *this;
}

Image& Image::SetRayTarget(bool rayTarget)
{
    _rayTarget = rayTarget;
    return *this;
}

void Image::Draw(Painter& painter)
{
    const Box2 box = GetRect().LocalBox();
    const bool isClear = _color.a <= 0 && (!_gradientBottom || _gradientBottom->a <= 0);
    if (isClear || _fillAmount <= 0 || box.IsEmpty() || !painter.Sees(box))
        return;
    if (_isShape)
        DrawShape(painter, box);
    else if (_sprite)
        DrawSprite(painter, box);
}

float Image::ContentWidth() const
{
    return _sprite ? _sprite->size.x : 0;
}

float Image::ContentHeight(float width) const
{
    if (!_sprite || _sprite->size.x <= 0)
        return 0;
    // A picture without a border shrinks with the width but never grows: 200x100 in a width of 50
    // gives 25, in 400 still 100. A nine-sliced one keeps its height.
    return _sprite->size.y * (_sprite->border.IsEmpty() ? std::min(width / _sprite->size.x, 1.0f) : 1);
}

void Image::OnAttach()
{
    Graphic::OnAttach();
    // A label on the same object comes first.
    if (!GetRect().Content())
        GetRect().SetContent(*this);
}

float Image::SweepDegrees() const
{
    return _fillAmount * (_fill == Fill::Clockwise ? 360.0f : -360.0f);
}

Box2 Image::FilledPart(const Box2& box) const
{
    if (_fillAmount >= 1)
        return box;
    Box2 part = box;
    const int axis = FillAxis();
    // In a box from 0 to 200, a quarter filled from the left ends at 50, and from the right starts
    // at 150. Partial radial fills do not get here, as both callers turn to a pie first.
    if (_fill == Fill::FromLeft || _fill == Fill::FromBottom)
        part.max[axis] = box.min[axis] + box.Size()[axis] * _fillAmount;
    else
        part.min[axis] = box.max[axis] - box.Size()[axis] * _fillAmount;
    return part;
}

void Image::DrawShape(Painter& painter, const Box2& box) const
{
    RoundedBox shape{box, _cornerRadius, _rimWidth, _color, _gradientBottom.value_or(_color), _additive, _grey};
    if (ShowsPie())
        return shape.PaintSlice(painter, SweepDegrees());
    // A short fill is a cut through the first corners, so that it never leaves the outline of the full shape.
    const Box2 part = FilledPart(box);
    const int axis = FillAxis();
    // A 200x40 pill has corners of 40. Filled to 0.1 from the left, its part is 20 wide, but the
    // shape stays 40 wide and `part` cuts it.
    const float corners = std::min({2 * _cornerRadius, box.Size().x, box.Size().y});
    shape.box.max[axis] = std::min(box.max[axis], std::max(part.max[axis], box.min[axis] + corners));
    shape.box.min[axis] = std::max(box.min[axis], std::min(part.min[axis], box.max[axis] - corners));
    shape.Paint(painter, part);
}

void Image::DrawSprite(Painter& painter, const Box2& box) const
{
    QuadBatch& batch = painter.Batch();
    const Color color = painter.Faded(_color);
    batch.SetStyle({_sprite->texture.get(), _additive, _grey});
    if (!_sprite->border.IsEmpty() && !ShowsPie())
        return batch.AddSliced(*_sprite, FilledPart(box), _borderScale, color);

    const Box2 whole = PictureBox(box, _sprite->size, _fit);
    // A covering picture is larger than the box, so only the box is drawn and UvOfPart picks the
    // matching piece of the texture.
    const Box2 shown = _fit == ImageFit::Cover ? box : whole;
    if (ShowsPie())
        return batch.AddPie(*_sprite, shown, 0, SweepDegrees(), color);
    const Box2 part = FilledPart(shown);
    batch.AddRect(part, UvOfPart(part, whole, _sprite->uv), color);
}
} // namespace tov
