/*
 * Cuts the glyphs into rows, measures the rows, and places them from the top down with y pointing
 * up. Arrange first settles the size, then breaks the rows at that size, drops those that do not
 * fit, and hands each of the rest to PlaceRow. Widths stay fractions of the text's size until they
 * are compared with the box or placed. The glyphs, spans and format are only referred to, so they
 * must outlive the typesetter.
 */
#include "engine/ui/text/Typesetter.h"

#include "engine/ui/text/Typeface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tov
{
namespace
{
// Absorbs rounding, so that a text fits the width it asked for.
constexpr float Slack = 0.05f;
// The blank above the first line and below the last, which may stand outside the box.
constexpr float Leading = 0.2f;

// Newlines and tabs count as blank, but a no-break space does not, so no line ends at one.
bool IsBlank(char32_t character)
{
    return character <= U' ';
}

// The mark takes over the offset and span of the glyph it follows, and its advance carries that
// span's scale.
TextBlock::Glyph EllipsisAfter(const TextBlock::Glyph& last, Font font, float scale)
{
    constexpr std::string_view Text = "…";
    const Typeface& face = Typeface::For(font, U'…');
    const Typeface::Glyph shaped = face.Shape(Text, 0, Text.size()).front();
    return {&face, shaped.index, U'…', last.offset, last.span, shaped.advance * scale};
}
} // namespace

Typesetter::Typesetter(std::span<const TextBlock::Glyph> glyphs, std::span<const TextSpan> spans,
                       const TextFormat& format, size_t textLength)
    : _glyphs(glyphs), _spans(spans), _format(format), _textLength(textLength)
{
}

Vec2 Typesetter::Measure(float width) const
{
    return Extent(BreakRows(width, _format.size)) * _format.size;
}

TextBlock::Arrangement Typesetter::Arrange(Vec2 box) const
{
    const bool shrinks = _format.minSize > 0;
    TextBlock::Arrangement text;
    text.size = shrinks ? LargestFittingSize(box) : _format.size;
    Rows rows = BreakRows(box.x, text.size);
    // Judged before any row is dropped, so it stays true for a text that is then cut to fit.
    text.overflows = !Fits(rows, box, text.size);

    const size_t allRows = rows.size();
    while (shrinks && rows.size() > 1 && !Fits(rows, {0, box.y}, text.size))
        rows.pop_back();

    const float height = Extent(rows).y * text.size;
    // With a box 100 high and a text of 60, a fraction of 0 puts the top at 60 and a fraction of 1
    // puts it at 100.
    float top = (box.y - height) * ToFraction(_format.align).y + height;
    for (const Row& row : rows)
    {
        const bool tooWide = shrinks && !Fits({&row, 1}, {box.x, 0}, text.size);
        // The last row kept gets an ellipsis even if it fits, because text is missing after it.
        const bool endsEarly = &row == &rows.back() && rows.size() < allRows;
        PlaceRow(row, box, top, tooWide || endsEarly, text);
        top -= row.scale * TextBlock::LineHeight * _format.lineSpacing * text.size;
    }

    // There is a first line even for an empty text, since BreakRows gives at least one row and the
    // loop above keeps one.
    text.bounds = text.lines.front().box;
    for (const TextBlock::Line& line : text.lines)
        text.bounds = text.bounds.Union(line.box);
    return text;
}

Typesetter::Rows Typesetter::BreakRows(float width, float size) const
{
    const float limit = _format.wrap && width > 0 ? (width + Slack) / size : std::numeric_limits<float>::max();
    Rows rows;
    for (size_t first = 0; first < _glyphs.size(); first = rows.back().last)
        rows.push_back(NextRow(first, limit));
    // An empty text, or the place after a final newline, gets a row without glyphs: "a" and a
    // newline give the rows 0 to 2 and 2 to 2.
    if (_glyphs.empty() || _glyphs.back().character == U'\n')
        rows.push_back({_glyphs.size(), _glyphs.size()});
    return rows;
}

// Takes glyphs until one that is not blank passes the limit, then goes back to the last allowed
// break. With advances of 1 and a limit of 4, "aa bb" passes it at the last b, and the row ends
// before the first b. A first glyph is taken however wide it is, so that BreakRows always moves
// on.
Typesetter::Row Typesetter::NextRow(size_t first, float limit) const
{
    float width = 0;
    size_t lastBreak = first;
    for (size_t i = first; i < _glyphs.size(); ++i)
    {
        if (_glyphs[i].character == U'\n')
            return MakeRow(first, i + 1);
        if (i > first && MayBreakBefore(i))
            lastBreak = i;
        width += _glyphs[i].advance;
        if (width <= limit || i == first || IsBlank(_glyphs[i].character))
            continue;
        Row row = MakeRow(first, lastBreak > first ? lastBreak : i);
        row.splitsWord = lastBreak == first;
        return row;
    }
    return MakeRow(first, _glyphs.size());
}

// Blanks count towards the width only once a visible glyph follows them. The scale starts at 0, so
// that a row of small spans becomes lower than a normal one.
Typesetter::Row Typesetter::MakeRow(size_t first, size_t last) const
{
    Row row{first, last, 0, 0};
    float pen = 0;
    for (size_t i = first; i < last; ++i)
    {
        pen += _glyphs[i].advance;
        if (!IsBlank(_glyphs[i].character))
            row.width = pen;
        row.scale = std::max(row.scale, _spans[_glyphs[i].span].scale);
    }
    return row;
}

// Needs a glyph before this one. No break comes before a blank, so the spaces at a wrap stay with
// the upper row.
bool Typesetter::MayBreakBefore(size_t glyph) const
{
    // French sets a space before these marks and after an opening quote, and no line may end there.
    constexpr std::u32string_view Clinging = U"!?:;»%€";
    const char32_t character = _glyphs[glyph].character;
    const char32_t before = _glyphs[glyph - 1].character;
    const char32_t earlier = glyph >= 2 ? _glyphs[glyph - 2].character : U' ';
    if (IsBlank(character) || Clinging.find(character) != std::u32string_view::npos || earlier == U'«')
        return false;
    // A sprite after a digit and a blank is held to its number, like a unit.
    const bool isUnitOfNumber = !_spans[_glyphs[glyph].span].sprite.empty() && earlier >= U'0' && earlier <= U'9';
    return (IsBlank(before) && !isUnitOfNumber) || (before == U'-' && IsHyphenBreak(glyph - 1));
}

bool Typesetter::IsHyphenBreak(size_t hyphen) const
{
    // A line may end at a hyphen only between two parts of two letters or more, so that "e-mail" stays whole.
    constexpr size_t Shortest = 2;
    const auto isLetter = [&](size_t glyph) {
        const char32_t character = _glyphs[glyph].character;
        return !IsBlank(character) && character != U'-';
    };
    size_t before = 0;
    for (size_t i = hyphen; i > 0 && isLetter(i - 1) && before < Shortest; --i)
        ++before;
    size_t after = 0;
    for (size_t i = hyphen + 1; i < _glyphs.size() && isLetter(i) && after < Shortest; ++i)
        ++after;
    return before >= Shortest && after >= Shortest;
}

// Line spacing applies between rows and not below the last: two rows of scale 1 at spacing 1.5 are
// 2.5 line heights tall.
Vec2 Typesetter::Extent(std::span<const Row> rows) const
{
    Vec2 extent(0);
    for (const Row& row : rows)
    {
        extent.x = std::max(extent.x, row.width);
        extent.y += row.scale * TextBlock::LineHeight * (&row == &rows.back() ? 1 : _format.lineSpacing);
    }
    return extent;
}

// A side of zero or less is not checked. The doubled slack lets through a row that BreakRows
// filled up to its own slack.
bool Typesetter::Fits(std::span<const Row> rows, Vec2 box, float size) const
{
    const Vec2 extent = (Extent(rows) - Vec2(0, Leading)) * size;
    return (box.x <= 0 || extent.x <= box.x + 2 * Slack) && (box.y <= 0 || extent.y <= box.y + Slack);
}

// Halves the range between a size taken as fitting and one that is too large. A size that splits a
// word is refused, but the smallest size is returned untested.
float Typesetter::LargestFittingSize(Vec2 box) const
{
    const auto fits = [&](float size) {
        const Rows rows = BreakRows(box.x, size);
        return Fits(rows, box, size) && std::ranges::none_of(rows, &Row::splitsWord);
    };
    if (_format.minSize >= _format.size || fits(_format.size))
        return _format.size;
    // Whole sizes only, so that labels share their glyphs' pictures.
    float fitting = _format.minSize;
    float tooLarge = _format.size;
    while (tooLarge - fitting > 1)
    {
        // The second value keeps the search moving: between 10.2 and 11.3 the rounded middle is
        // 10, below the range, so 11 is tried.
        const float middle = std::max(std::floor((fitting + tooLarge) / 2), std::floor(fitting) + 1);
        (fits(middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

void Typesetter::PlaceRow(const Row& row, Vec2 box, float top, bool ellipsis, TextBlock::Arrangement& text) const
{
    std::vector<TextBlock::Glyph> glyphs(_glyphs.begin() + row.first, _glyphs.begin() + row.last);
    float width = row.width;
    if (ellipsis && !glyphs.empty())
    {
        const TextBlock::Glyph mark = EllipsisAfter(glyphs.back(), _format.font, _spans[glyphs.back().span].scale);
        width = mark.advance;
        for (const TextBlock::Glyph& glyph : glyphs)
            width += glyph.advance;
        // Six glyphs of 0.5 and a mark of 0.5 at size 40 take 140. In a box of 100, two glyphs go
        // before the mark fits.
        while (!glyphs.empty() && (IsBlank(glyphs.back().character) || (box.x > 0 && width * text.size > box.x)))
        {
            width -= glyphs.back().advance;
            glyphs.pop_back();
        }
        glyphs.push_back(mark);
    }

    const bool isLast = row.last == _glyphs.size();
    // A line's end offset stands before the blank at its wrap, so "ab cd" gives 0 to 2 and then 3
    // to 5. Blanks that end the whole text stay inside the last line, unless the final one is a
    // newline.
    const bool endsAtBlank = row.first < row.last && IsBlank(_glyphs[row.last - 1].character) &&
                             (!isLast || _glyphs.back().character == U'\n');
    const auto offsetOf = [&](size_t glyph) { return glyph < _glyphs.size() ? _glyphs[glyph].offset : _textLength; };
    const float left = (box.x - width * text.size) * ToFraction(_format.align).x;
    const float rowSize = row.scale * text.size;
    text.lines.push_back({.first = text.glyphs.size(),
                          .last = text.glyphs.size() + glyphs.size(),
                          .beginOffset = offsetOf(row.first),
                          .endOffset = offsetOf(endsAtBlank ? row.last - 1 : row.last),
                          .box = {{left, top - rowSize * TextBlock::LineHeight}, {left + width * text.size, top}}});

    Vec2 pen(left, top - rowSize * TextBlock::Ascent);
    for (const TextBlock::Glyph& glyph : glyphs)
    {
        text.glyphs.push_back({glyph, pen, glyph.advance * text.size});
        pen.x += glyph.advance * text.size;
    }
}
} // namespace tov
