/*
 * Paints a rounded box, filled or as a rim, from one small picture of a rounded square.
 * PrepareCorners chooses the picture's size in pixels and gets it from the atlas; BandsOf then
 * cuts each axis into corner, middle and corner, and AddPiece draws the crossings of columns and
 * rows. Corners keep their size while the middles stretch, so one picture serves boxes of many
 * sizes. PaintSlice uses the picture whole, as a pie.
 */
#include "engine/ui/paint/RoundedBox.h"

#include "engine/ui/paint/Painter.h"
#include "engine/ui/paint/ShapeAtlas.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
// Larger corners are a smaller picture, enlarged.
constexpr float MaxExtent = 200;
// A middle of more pixels than this is worth a draw call of its own, to be filled without reading a texture.
constexpr float PlainMiddleArea = 30000;

// One of the three stretches of an axis: a corner, the straight middle, the other corner.
struct Band
{
    // The stretch in the object's units, and below it the part of the picture that covers it.
    float from;
    float to;
    float uvFrom;
    float uvTo;

    // Cuts the picture along with the stretch: from 0 to 10 with uv 0 to 0.5, a cut at 4 starts at
    // uv 0.2. With nothing left the band has no length, and AddPiece skips it.
    Band Within(float low, float high) const
    {
        const auto uvAt = [this](float x) { return glm::mix(uvFrom, uvTo, (x - from) / (to - from)); };
        low = std::max(low, from);
        high = std::min(high, to);
        return low < high ? Band{low, high, uvAt(low), uvAt(high)} : Band{};
    }

    float Length() const { return to - from; }
};

// The corners' picture, and how large it is in the object's units.
struct Corners
{
    ShapeAtlas::Tile tile;
    // From the box's edge inwards, without the soft pixel that lies outside.
    float extent;
    // The size of one of the picture's pixels, in units.
    float pixel;
};

Corners PrepareCorners(const Painter& painter, const RoundedBox& shape, float extent, float halfSide)
{
    // A corner of 400 units gets at most half a pixel to a unit, which makes a picture of 200.
    const float resolution = std::min(painter.Resolution(), MaxExtent / extent);
    // The whole pixels that fit in half the shorter side, so that opposite corners do not overlap.
    // The small addition keeps 19.999 from being cut to 19.
    const float room = std::max(1.0f, std::floor(halfSide * resolution + 0.01f));
    // A thin rim keeps at least half a pixel, or it would fade away when scaled down.
    const float rim = shape.rim > 0 ? std::max(0.5f, shape.rim * resolution) : 0;
    const float radius = std::min(std::round(shape.radius * resolution), room);
    const float pixels = std::clamp(std::max({radius, std::ceil(rim), std::round(extent * resolution)}), 1.0f, room);
    // Shrinks the picture's pixels where even one is too large: with a half side of 0.3 at 1 pixel
    // to a unit, the single pixel is drawn 0.3 wide.
    const float pixel = std::min(1 / resolution, halfSide / pixels);
    const auto tile = painter.Atlas().RoundedSquare(static_cast<int>(pixels), static_cast<int>(radius), rim);
    return {tile, pixels * pixel, pixel};
}

std::array<Band, 3> BandsOf(const Corners& corners, const Box2& box, const Box2& visible, int axis)
{
    const Box2& uv = corners.tile.uv;
    const float middle = (uv.min[axis] + uv.max[axis]) / 2;
    // Leaves the central texel to the middle band, which reads only its centre and so can stretch
    // to any length.
    const float halfTexel = 0.5f / corners.tile.texture->Size()[axis];
    const float low = box.min[axis];
    const float high = box.max[axis];
    // For a box from 0 to 100 with corners of 10 and a pixel of 1, the bands are -1 to 10, 10 to
    // 90 and 90 to 101.
    std::array<Band, 3> bands{{{low - corners.pixel, low + corners.extent, uv.min[axis], middle - halfTexel},
                               {low + corners.extent, high - corners.extent, middle, middle},
                               {high - corners.extent, high + corners.pixel, middle + halfTexel, uv.max[axis]}}};
    // The soft pixel outside the box stays, except on a side that is cut.
    const float from = visible.min[axis] > low ? visible.min[axis] : bands[0].from;
    const float to = visible.max[axis] < high ? visible.max[axis] : bands[2].to;
    for (Band& band : bands)
        band = band.Within(from, to);
    return bands;
}

void AddPiece(Painter& painter, const RoundedBox& shape, const Band& x, const Band& y)
{
    if (x.Length() <= 0 || y.Length() <= 0)
        return;
    const auto colorAt = [&](float height) {
        // Measured on the whole box rather than on the piece, so the gradient runs on unbroken
        // across pieces and cuts. The box must have a height, which Paint has checked.
        const float fraction = (height - shape.box.min.y) / (shape.box.max.y - shape.box.min.y);
        return painter.Faded(Lerp(shape.bottom, shape.top, fraction));
    };
    const Color low = colorAt(y.from);
    const Color high = colorAt(y.to);
    painter.Batch().AddQuad({{{{x.from, y.from, 0}, {x.uvFrom, y.uvFrom}, low},
                              {{x.from, y.to, 0}, {x.uvFrom, y.uvTo}, high},
                              {{x.to, y.to, 0}, {x.uvTo, y.uvTo}, high},
                              {{x.to, y.from, 0}, {x.uvTo, y.uvFrom}, low}}});
}

Box2 Snapped(const Painter& painter, const Box2& box)
{
    // A hairline keeps one pixel.
    const Vec2 min = painter.Snap(box.min);
    // When not pixel-exact, Snap returns the points unchanged and no width is added.
    return {min, glm::max(painter.Snap(box.max), min + (painter.IsPixelExact() ? 1 / painter.Resolution() : 0))};
}

float HalfSide(const Box2& box)
{
    return std::min(box.max.x - box.min.x, box.max.y - box.min.y) / 2;
}
} // namespace

void RoundedBox::Paint(Painter& painter, const Box2& visible) const
{
    if (box.IsEmpty() || visible.IsEmpty())
        return;
    const Box2 area = Snapped(painter, box);
    const Box2 shown = Snapped(painter, visible);
    const float halfSide = HalfSide(area);
    // Room for the radius, the rim and at least one pixel, but no more than half the shorter side:
    // a radius of 20 in a box of 30 by 100 gets 15.
    const float extent = std::min(std::max({radius, rim, 1 / painter.Resolution()}), halfSide);
    const Corners corners = PrepareCorners(painter, *this, extent, halfSide);
    const auto columns = BandsOf(corners, area, shown, 0);
    const auto rows = BandsOf(corners, area, shown, 1);

    painter.Batch().SetStyle({corners.tile.texture, additive, grey});
    for (size_t row = 0; row < 3; ++row)
    {
        for (size_t column = 0; column < 3; ++column)
        {
            // The middle waits until the end, since it may be left out or need another style.
            if (row != 1 || column != 1)
                AddPiece(painter, *this, columns[column], rows[row]);
        }
    }
    // A rim leaves the middle open.
    if (rim > 0)
        return;
    // The limit is in pixels and the lengths are in units: with pixels of 0.5 units, 30000 pixels
    // are 7500 square units.
    if (columns[1].Length() * rows[1].Length() > PlainMiddleArea * corners.pixel * corners.pixel)
        painter.Batch().SetStyle({nullptr, additive, grey});
    AddPiece(painter, *this, columns[1], rows[1]);
}

void RoundedBox::PaintSlice(Painter& painter, float sweepDegrees) const
{
    const float halfSide = HalfSide(box);
    if (halfSide <= 0)
        return;
    const Box2 area = Snapped(painter, box);
    // With corners as large as half the side no straight middle remains, and the picture is the
    // entire shape.
    const Corners corners = PrepareCorners(painter, *this, halfSide, halfSide);
    Sprite whole;
    whole.uv = corners.tile.uv;
    painter.Batch().SetStyle({corners.tile.texture, additive, grey});
    // Grown by a pixel on each side, because the picture includes the soft edge outside the box.
    // The slice takes the top colour alone, without a gradient.
    painter.Batch().AddPie(whole, {area.min - corners.pixel, area.max + corners.pixel}, 0, sweepDegrees,
                           painter.Faded(top));
}
} // namespace tov
