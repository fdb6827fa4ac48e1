#pragma once

#include "core/Math.h"
#include "engine/ui/text/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tov
{
// A small picture of how much each pixel is covered, top row first.
struct Coverage
{
    // The bottom left corner, in pixels from the shape's origin.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// One font file, which turns characters into glyphs and glyphs into pixels.
class Typeface
{
public:
    // A glyph of a shaped run. Lengths are fractions of the text's size.
    struct Glyph
    {
        uint32_t index = 0;
        size_t offset = 0;
        float advance = 0;
        Vec2 shift{0};
    };

    // The font's own face when it has the character, else the fallback. Throws when a font is not installed.
    static const Typeface& For(Font font, char32_t character);

    Typeface(const char* path, int id);
    ~Typeface();

    int Id() const { return _id; }
    std::vector<Glyph> Shape(std::string_view text, size_t begin, size_t end) const;
    // What a glyph paints, from its pen position on the baseline, in fractions of the size.
    Box2 InkOf(uint32_t glyph) const;
    // Draws a glyph moved right by a fraction of a pixel, and grown by a round pen when `outline` is above zero.
    Coverage Rasterise(uint32_t glyph, float pixelSize, float outline, float shiftX) const;

private:
    struct Handles;

    std::unique_ptr<Handles> _handles;
    int _id;
};
} // namespace tov
