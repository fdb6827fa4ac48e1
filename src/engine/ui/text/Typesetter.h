#pragma once

#include "engine/ui/text/TextBlock.h"

#include <span>

namespace tov
{
// Breaks shaped glyphs into lines and sets them into a box, shrinking or cutting the text when it must.
class Typesetter
{
public:
    Typesetter(std::span<const TextBlock::Glyph> glyphs, std::span<const TextSpan> spans, const TextFormat& format,
               size_t textLength);

    Vec2 Measure(float width) const;
    TextBlock::Arrangement Arrange(Vec2 box) const;

private:
    // A range of glyphs. Its lengths are fractions of the text's size, and leave out the spaces at a wrap.
    struct Row
    {
        size_t first = 0;
        size_t last = 0;
        float width = 0;
        float scale = 1;
        bool splitsWord = false;
    };
    using Rows = std::vector<Row>;

    Rows BreakRows(float width, float size) const;
    Row NextRow(size_t first, float limit) const;
    Row MakeRow(size_t first, size_t last) const;
    bool MayBreakBefore(size_t glyph) const;
    bool IsHyphenBreak(size_t hyphen) const;
    Vec2 Extent(std::span<const Row> rows) const;
    bool Fits(std::span<const Row> rows, Vec2 box, float size) const;
    float LargestFittingSize(Vec2 box) const;
    void PlaceRow(const Row& row, Vec2 box, float top, bool ellipsis, TextBlock::Arrangement& text) const;

    std::span<const TextBlock::Glyph> _glyphs;
    std::span<const TextSpan> _spans;
    const TextFormat& _format;
    size_t _textLength;
};
} // namespace tov
