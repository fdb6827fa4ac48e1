#pragma once

#include "core/Math.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextStyle.h"

#include <string>
#include <vector>

namespace tov
{
class Typeface;

// A text, shaped once and then measured or set into a box as often as needed. It needs no graphics context.
class TextBlock
{
public:
    // A letter or an inline picture. Its own lengths are fractions of the text's size.
    struct Glyph
    {
        // Null for a picture or a line break.
        const Typeface* face = nullptr;
        uint32_t index = 0;
        char32_t character = 0;
        size_t offset = 0;
        size_t span = 0;
        float advance = 0;
        Vec2 shift{0};
    };

    // A glyph in the box: its pen position on the baseline, from the box's bottom left corner.
    struct Placed
    {
        Glyph glyph;
        Vec2 position{0};
        float width = 0;
    };

    // A range of Arrangement::glyphs, and of the source's bytes.
    struct Line
    {
        size_t first = 0;
        size_t last = 0;
        size_t beginOffset = 0;
        size_t endOffset = 0;
        Box2 box;
    };

    // The text as it stands in a box.
    struct Arrangement
    {
        std::vector<Placed> glyphs;
        std::vector<Line> lines;
        // The size after shrinking.
        float size = 0;
        Box2 bounds;
        // The text spills out of the box, or was cut short.
        bool overflows = false;
    };

    // Distances above the baseline and between two baselines, as fractions of the size. Capitals sit in mid-line.
    static constexpr float Ascent = 0.95f;
    static constexpr float LineHeight = 1.2f;
    static constexpr float PictureSize = 1.15f;

    const std::string& Text() const { return _text; }
    const TextFormat& Format() const { return _format; }
    // Both tell whether anything changed.
    bool SetText(std::string text);
    bool SetFormat(const TextFormat& format);

    // The room that the text takes at its full size. A width of zero means no limit.
    Vec2 Measure(float width = 0) const;
    // A side of zero means no limit on that axis. The result is kept until something changes.
    const Arrangement& Arrange(Vec2 box) const;
    const TextSpan& SpanOf(const Glyph& glyph) const { return _spans[glyph.span]; }

    // Points and boxes below are measured from the box's bottom left corner.
    std::string LinkAt(Vec2 box, Vec2 point) const;
    // The byte offset of the gap between letters that is nearest to the point.
    size_t OffsetAt(Vec2 box, Vec2 point) const;
    // The gap before the byte offset: as tall as its line, and of no width.
    Box2 CaretAt(Vec2 box, size_t offset) const;
    // One box for each line that holds some of the bytes.
    std::vector<Box2> BoxesOf(Vec2 box, size_t begin, size_t end) const;

private:
    void Shape() const;
    void ShapeSpan(size_t span) const;

    std::string _text;
    TextFormat _format;
    mutable std::vector<TextSpan> _spans;
    mutable std::vector<Glyph> _glyphs;
    mutable Arrangement _arrangement;
    mutable std::optional<Vec2> _arrangedIn;
    mutable bool _shaped = false;
};
} // namespace tov
