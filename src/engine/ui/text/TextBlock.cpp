/*
 * Turns a text into glyphs and answers questions about how they lie in a box. Shape splits the
 * text into spans and each span into runs of one typeface, with lengths as fractions of the text
 * size. Typesetter then places those glyphs, and Arrange keeps its result for the latest box.
 * Link, caret and selection queries all go through Arrange. Both stages run on demand, and a
 * changed text or format discards both.
 */
#include "engine/ui/text/TextBlock.h"

#include "engine/ui/text/Typeface.h"
#include "engine/ui/text/Typesetter.h"

#include <utf8proc.h>

#include <algorithm>
#include <span>

namespace tov
{
namespace
{
// Stands for a byte that is not valid UTF-8, and for an inline picture.
constexpr char32_t Replacement = 0xfffd;
constexpr float PictureAdvance = TextBlock::PictureSize + 0.05f;

struct Character
{
    char32_t code;
    size_t length;
};

Character CharacterAt(std::string_view text, size_t offset)
{
    utf8proc_int32_t code = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                         static_cast<utf8proc_ssize_t>(text.size() - offset), &code);
    // A bad byte still counts as one, so that loops over the text move on.
    if (length <= 0)
        return {Replacement, 1};
    return {static_cast<char32_t>(code), static_cast<size_t>(length)};
}

bool IsApostrophe(char32_t character)
{
    return character == U'\'' || character == U'’';
}

// An apostrophe leans over the next letter, and would touch an accent on it: "l'île". Lengths are of a span's scale.
void KeepApostrophesClear(std::span<TextBlock::Glyph> glyphs, float scale)
{
    constexpr float Gap = 0.04f;
    // Written as `i + 1` because `size() - 1` would wrap round for an empty run.
    for (size_t i = 0; i + 1 < glyphs.size(); ++i)
    {
        TextBlock::Glyph& mark = glyphs[i];
        const TextBlock::Glyph& next = glyphs[i + 1];
        if (!IsApostrophe(mark.character) || !mark.face || next.face != mark.face || next.character <= U' ')
            continue;
        const Box2 markInk = mark.face->InkOf(mark.index);
        const Box2 nextInk = next.face->InkOf(next.index);
        // Only a letter that paints as high as the apostrophe can meet it.
        if (nextInk.max.y <= markInk.min.y)
            continue;
        // Both edges are measured from the mark's pen. Shifts and advances are already scaled,
        // while the ink is not. If the mark ends at 0.30 and the letter starts at 0.28, at scale
        // 1, the advance grows by 0.06.
        const float markRight = mark.shift.x + markInk.max.x * scale;
        const float nextLeft = mark.advance + next.shift.x + nextInk.min.x * scale;
        if (const float missing = markRight + Gap * scale - nextLeft; missing > 0)
            mark.advance += missing;
    }
}

// The right edge of the last glyph that starts before the offset. An offset before the line gives
// its left edge, and one after it the right edge of its last glyph.
float GapPosition(const TextBlock::Arrangement& text, const TextBlock::Line& line, size_t offset)
{
    float x = line.box.min.x;
    for (size_t i = line.first; i < line.last && text.glyphs[i].glyph.offset < offset; ++i)
        x = text.glyphs[i].position.x + text.glyphs[i].width;
    return x;
}
} // namespace

bool TextBlock::SetText(std::string text)
{
    if (text == _text)
        return false;
    _text = std::move(text);
    _shaped = false;
    _arrangedIn.reset();
    return true;
}

bool TextBlock::SetFormat(const TextFormat& format)
{
    if (format == _format)
        return false;
    _format = format;
    _shaped = false;
    _arrangedIn.reset();
    return true;
}

Vec2 TextBlock::Measure(float width) const
{
    Shape();
    return Typesetter(_glyphs, _spans, _format, _text.size()).Measure(width);
}

// There is one kept arrangement, so a call with another box overwrites what an earlier reference
// shows.
const TextBlock::Arrangement& TextBlock::Arrange(Vec2 box) const
{
    if (_arrangedIn != box)
    {
        Shape();
        _arrangement = Typesetter(_glyphs, _spans, _format, _text.size()).Arrange(box);
        _arrangedIn = box;
    }
    return _arrangement;
}

std::string TextBlock::LinkAt(Vec2 box, Vec2 point) const
{
    const Arrangement& text = Arrange(box);
    for (const Line& line : text.lines)
    {
        if (point.y < line.box.min.y || point.y > line.box.max.y)
            continue;
        for (size_t i = line.first; i < line.last; ++i)
        {
            const Placed& placed = text.glyphs[i];
            // Where two glyphs touch, the left one wins.
            if (point.x >= placed.position.x && point.x <= placed.position.x + placed.width)
                return SpanOf(placed.glyph).link;
        }
    }
    return {};
}

size_t TextBlock::OffsetAt(Vec2 box, Vec2 point) const
{
    const Arrangement& text = Arrange(box);
    // Lines run from top to bottom. The search leaves out the last one, which is therefore the
    // answer for a point below them all. This needs at least one line.
    const Line& line = *std::find_if(text.lines.begin(), text.lines.end() - 1,
                                     [&](const Line& candidate) { return point.y >= candidate.box.min.y; });
    for (size_t i = line.first; i < line.last; ++i)
    {
        // The middle of a glyph divides its two gaps: at position 10 and width 8, a point at 13
        // gives the gap before it, and one at 15 moves on to the next glyph.
        if (point.x < text.glyphs[i].position.x + text.glyphs[i].width / 2)
            return text.glyphs[i].glyph.offset;
    }
    return line.endOffset;
}

Box2 TextBlock::CaretAt(Vec2 box, size_t offset) const
{
    const Arrangement& text = Arrange(box);
    // Searching from the end puts an offset where a line begins on that line, not at the end of
    // the one above. The first line is the fallback.
    const Line& line = *std::find_if(text.lines.rbegin(), text.lines.rend() - 1,
                                     [&](const Line& candidate) { return candidate.beginOffset <= offset; });
    const float x = GapPosition(text, line, offset);
    return {{x, line.box.min.y}, {x, line.box.max.y}};
}

std::vector<Box2> TextBlock::BoxesOf(Vec2 box, size_t begin, size_t end) const
{
    const Arrangement& text = Arrange(box);
    std::vector<Box2> boxes;
    for (const Line& line : text.lines)
    {
        const float left = GapPosition(text, line, begin);
        const float right = GapPosition(text, line, end);
        // On a line outside the range, both ends fall on the same edge and no box is made.
        if (left < right)
            boxes.push_back({{left, line.box.min.y}, {right, line.box.max.y}});
    }
    return boxes;
}

void TextBlock::Shape() const
{
    if (_shaped)
        return;
    if (_format.rich)
    {
        // Sizes in tags become fractions of the format's size, so a new size means shaping again.
        _spans = ParseRichText(_text, _format.size);
    }
    else
    {
        _spans.assign(1, TextSpan());
        _spans[0].end = _text.size();
    }
    _glyphs.clear();
    for (size_t span = 0; span < _spans.size(); ++span)
        ShapeSpan(span);
    _shaped = true;
}

void TextBlock::ShapeSpan(size_t spanIndex) const
{
    const TextSpan& span = _spans[spanIndex];
    if (span.lineBreak || !span.sprite.empty())
    {
        // One glyph stands for the whole tag, at the offset where the tag starts.
        _glyphs.push_back({.character = span.lineBreak ? U'\n' : Replacement,
                           .offset = span.begin,
                           .span = spanIndex,
                           .advance = span.lineBreak ? 0 : PictureAdvance * span.scale});
        return;
    }

    const Font font = span.bold ? Font::ExtraBold : _format.font;
    for (size_t offset = span.begin; offset < span.end;)
    {
        const char32_t first = CharacterAt(_text, offset).code;
        // Control characters get a glyph without a face. A tab is as wide as the text size, and
        // the others take no room.
        if (first < U' ')
        {
            const float advance = first == U'\t' ? span.scale : 0;
            _glyphs.push_back({.character = first, .offset = offset++, .span = spanIndex, .advance = advance});
            continue;
        }
        const Typeface& face = Typeface::For(font, first);
        const size_t runBegin = offset;
        // Gathers the longest stretch that one face can draw, since a face shapes a run as a
        // whole. The first character belongs to it by definition, so `offset` moves on.
        while (offset < span.end)
        {
            const Character next = CharacterAt(_text, offset);
            if (next.code < U' ' || &Typeface::For(font, next.code) != &face)
                break;
            offset += next.length;
        }
        const size_t shaped = _glyphs.size();
        for (const Typeface::Glyph& glyph : face.Shape(_text, runBegin, offset))
        {
            // Glyph offsets count from the start of the whole text, not of the run.
            _glyphs.push_back({&face, glyph.index, CharacterAt(_text, glyph.offset).code, glyph.offset, spanIndex,
                               glyph.advance * span.scale, glyph.shift * span.scale});
        }
        // Looks at this run alone, so an apostrophe at its end keeps its advance.
        KeepApostrophesClear(std::span(_glyphs).subspan(shaped), span.scale);
    }
}
} // namespace tov
