/*
 * Paints an arranged text as up to three passes over the same glyphs. PaintText takes the
 * arrangement from the block, skips what cannot be seen, and runs a TextPainter for the shadow,
 * the outline and the letters, each pass covering the one before. Every letter becomes a quad in
 * the painter's batch, textured from the shape atlas. Pictures and underlines belong to the last
 * pass, the one without a colour of its own.
 */
#include "engine/ui/paint/TextPainter.h"

#include "engine/ui/Ui.h"
#include "engine/ui/paint/Painter.h"
#include "engine/ui/paint/RoundedBox.h"
#include "engine/ui/paint/ShapeAtlas.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
// Larger glyphs are a smaller picture, enlarged.
constexpr float MaxGlyphPixels = 300;
// Above this size, a quarter of a pixel no longer shows in the spacing.
constexpr float SubPixelLimit = 40;
// The rest are fractions of the text's size.
constexpr float CapitalHeight = 0.72f;
constexpr float ItalicSlant = 0.2f;
// Both edges are below the baseline: at size 30 the line runs from 3 to 5.1 under it.
constexpr float UnderlineTop = -0.1f;
constexpr float UnderlineBottom = -0.17f;

// One pass over a text's glyphs.
struct Layer
{
    Vec2 offset{0};
    float outline = 0;
    // None paints the letters in their own colours.
    std::optional<Color> color;
};

// Paints the layers of one arranged text.
struct TextPainter
{
    Painter& painter;
    const TextBlock& block;
    const TextBlock::Arrangement& text;
    Vec2 origin;
    Color color;
    const TextEffects& effects;

    void Paint(const Layer& layer) const
    {
        for (const TextBlock::Placed& placed : text.glyphs)
        {
            const TextSpan& span = block.SpanOf(placed.glyph);
            if (placed.glyph.face)
                PaintGlyph(placed, span, layer);
            // The shadow and the outline are made of letters alone.
            if (layer.color)
                continue;
            if (!placed.glyph.face && !span.sprite.empty())
                PaintPicture(placed, span);
            else if (span.underline)
                PaintUnderline(placed, span);
        }
    }

    // Multiplying the opacities lets a fading text take its coloured spans, shadow and outline
    // with it.
    Color WithTextOpacity(Color other) const { return other.WithAlpha(other.a * color.a); }

    Color ColorOf(const TextSpan& span, const Layer& layer, float height) const
    {
        if (layer.color || span.color)
            return WithTextOpacity(layer.color ? *layer.color : *span.color);
        if (!effects.gradientBottom)
            return color;
        // The gradient runs from the baseline to the top of the capitals: a height of 0.36 is
        // halfway, and a descender gives a ratio below zero.
        return Lerp(WithTextOpacity(*effects.gradientBottom), color, height / CapitalHeight);
    }

    void PaintGlyph(const TextBlock::Placed& placed, const TextSpan& span, const Layer& layer) const
    {
        const float size = text.size * span.scale;
        // At size 200 and a resolution of 2, the limit lowers it to 1.5. The picture is then 300
        // pixels large, and dividing by the same value below brings it back to size.
        const float resolution = std::min(painter.Resolution(), MaxGlyphPixels / size);
        const Vec2 exact = origin + placed.position + placed.glyph.shift * text.size;
        Vec2 pen = painter.Snap(exact);
        int subPixel = 0;
        if (painter.IsPixelExact() && size * resolution < SubPixelLimit)
        {
            // What snapping took away picks one of the four pictures. If 10.7 pixels snaps to 11,
            // the rest is -1 quarter; that becomes picture 3 with the pen at 10, so the glyph
            // starts at 10.75.
            subPixel = static_cast<int>(std::lround((exact.x - pen.x) * resolution * ShapeAtlas::SubPixels));
            if (subPixel < 0)
            {
                subPixel += ShapeAtlas::SubPixels;
                pen.x -= 1 / resolution;
            }
        }
        // Whole pixels keep a shadow as sharp as its letter, since the sub-pixel picture was
        // chosen before the offset.
        pen += painter.IsPixelExact() ? glm::round(layer.offset * resolution) / resolution : layer.offset;

        const ShapeAtlas::Tile tile = painter.Atlas().Glyph(*placed.glyph.face, placed.glyph.index, size * resolution,
                                                            layer.outline * resolution, subPixel);
        if (!tile.texture)
            return;
        const auto corner = [&](Vec2 side) {
            Vec2 point = glm::mix(tile.box.min, tile.box.max, side) / resolution;
            // Leaning the quad lets upright and italic letters share one tile. Points below the
            // baseline move left.
            point.x += span.italic ? point.y * ItalicSlant : 0;
            return QuadVertex{Vec3(pen + point, 0), glm::mix(tile.uv.min, tile.uv.max, side),
                              painter.Faded(ColorOf(span, layer, point.y / size))};
        };
        // Set for each glyph, as neighbours may lie on different pages.
        painter.Batch().SetStyle({tile.texture});
        painter.Batch().AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
    }

    void PaintPicture(const TextBlock::Placed& placed, const TextSpan& span) const
    {
        const SpritePtr sprite = Ui::Get()._findSprite ? Ui::Get()._findSprite(span.sprite) : nullptr;
        if (!sprite)
            return;
        const float size = text.size * span.scale;
        const Vec2 center = origin + placed.position + Vec2(placed.width, CapitalHeight * size) / 2.0f;
        // The longer side gets the full picture size: at size 20, a sprite of 64 by 32 is painted
        // 23 by 11.5.
        const Vec2 half = sprite->size / std::max(sprite->size.x, sprite->size.y) * (TextBlock::PictureSize * size / 2);
        painter.Batch().SetStyle({sprite->texture.get()});
        painter.Batch().AddRect({center - half, center + half}, sprite->uv, painter.Faded({1, 1, 1, color.a}));
    }

    void PaintUnderline(const TextBlock::Placed& placed, const TextSpan& span) const
    {
        const float size = text.size * span.scale;
        const Vec2 pen = origin + placed.position;
        const Box2 box{pen + Vec2(0, UnderlineBottom * size), pen + Vec2(placed.width, UnderlineTop * size)};
        const Color own = ColorOf(span, {}, 0);
        RoundedBox{.box = box, .top = own, .bottom = own}.Paint(painter, box);
    }
};
} // namespace

void PaintText(Painter& painter, const TextBlock& block, const Box2& box, Color color, const TextEffects& effects)
{
    if (color.a <= 0 || block.Text().empty())
        return;
    const TextBlock::Arrangement& text = block.Arrange(box.max - box.min);
    // The margin of one text size leaves room for what reaches past the bounds, such as a shadow.
    if (text.size <= 0 || !painter.Sees({box.min + text.bounds.min - text.size, box.min + text.bounds.max + text.size}))
        return;
    // Effects shrink with the text: if 40 became 30, an outline of 4 becomes 3.
    const float shrink = text.size / block.Format().size;
    const float outline = effects.outlineWidth * shrink;
    const TextPainter layers{painter, block, text, box.min, color, effects};
    // The shadow takes the outline's width too, so it matches the outlined letter.
    if (effects.shadowColor.a > 0)
        layers.Paint({effects.shadowOffset * shrink, outline, effects.shadowColor});
    if (outline > 0 && effects.outlineColor.a > 0)
        layers.Paint({Vec2(0), outline, effects.outlineColor});
    layers.Paint({});
}
} // namespace tov
