/*
 * Opens one font file with both FreeType, which draws, and HarfBuzz, which shapes, so that the
 * glyph indexes from Shape can go straight to InkOf and Rasterise. Shape and InkOf turn font units
 * into fractions of the text's size, while Rasterise works in pixels. These const methods write to
 * the shared handles, where a loaded glyph replaces the one before, so calls on one typeface must
 * not overlap.
 */
#include "engine/ui/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>
#include <utf8proc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tov
{
namespace
{
constexpr const char* BoldPath = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";
constexpr const char* ExtraBoldPath = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";
constexpr const char* FallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font library counts in sixty-fourths of a pixel.
FT_Pos ToFixed(float pixels)
{
    return std::lround(pixels * 64);
}

// The control box holds the whole curve. Shifting by 6 rounds down, below zero too, and adding 63
// first rounds up: x from -10 to 130 gives left -1, right 3 and width 4.
Coverage BlankCoverageAround(const FT_Outline& outline)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    Coverage coverage;
    coverage.left = static_cast<int>(box.xMin >> 6);
    coverage.bottom = static_cast<int>(box.yMin >> 6);
    coverage.width = static_cast<int>((box.xMax + 63) >> 6) - coverage.left;
    coverage.height = static_cast<int>((box.yMax + 63) >> 6) - coverage.bottom;
    coverage.pixels.resize(static_cast<size_t>(coverage.width * coverage.height));
    return coverage;
}

// Draws on a layer of its own and adds it with a ceiling, so that 200 over 100 gives 255 instead
// of wrapping round. The outline itself is moved to the picture's corner, so it must be measured
// before this call.
void AddOutline(FT_Library library, FT_Outline& outline, Coverage& coverage)
{
    std::vector<uint8_t> layer(coverage.pixels.size());
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(coverage.height);
    bitmap.width = static_cast<unsigned>(coverage.width);
    bitmap.pitch = coverage.width;
    bitmap.buffer = layer.data();
    bitmap.num_grays = 256;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Translate(&outline, -coverage.left * 64, -coverage.bottom * 64);
    FT_Outline_Get_Bitmap(library, &outline, &bitmap);
    for (size_t i = 0; i < layer.size(); ++i)
        coverage.pixels[i] = static_cast<uint8_t>(std::min(255, coverage.pixels[i] + layer[i]));
}
} // namespace

struct Typeface::Handles
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;

    // Runs also when the constructor throws. Closing the library closes the face with it, and the
    // stroker has to go first.
    ~Handles()
    {
        hb_buffer_destroy(buffer);
        hb_font_destroy(shaper);
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }
};

// The first call builds both of the font's own faces, whichever is asked for. The fallback is
// opened only once a character needs it.
const Typeface& Typeface::For(Font font, char32_t character)
{
    static const Typeface Bold(BoldPath, 0);
    static const Typeface ExtraBold(ExtraBoldPath, 1);
    const Typeface& own = font == Font::Bold ? Bold : ExtraBold;
    if (character < 0x80 || FT_Get_Char_Index(own._handles->face, character) != 0)
        return own;
    // The shaper makes up missing spaces, and joins an accent to the letter before it.
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    if (category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_MN)
        return own;
    static const Typeface Fallback(FallbackPath, 2);
    return Fallback;
}

Typeface::Typeface(const char* path, int id) : _handles(std::make_unique<Handles>()), _id(id)
{
    if (FT_Init_FreeType(&_handles->library) != 0 || FT_New_Face(_handles->library, path, 0, &_handles->face) != 0 ||
        FT_Stroker_New(_handles->library, &_handles->stroker) != 0)
        throw std::runtime_error(std::string("Cannot read the font ") + path);
    hb_blob_t* file = hb_blob_create_from_file(path);
    hb_face_t* face = hb_face_create(file, 0);
    _handles->shaper = hb_font_create(face);
    _handles->buffer = hb_buffer_create();
    hb_face_destroy(face);
    hb_blob_destroy(file);
}

Typeface::~Typeface() = default;

std::vector<Typeface::Glyph> Typeface::Shape(std::string_view text, size_t begin, size_t end) const
{
    // Without ligatures a caret can stand between any two letters.
    static constexpr hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END};
    hb_buffer_t* buffer = _handles->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text goes in with a range, so that neighbouring letters can influence the shaping
    // and each cluster is a byte offset into the whole text, not into the range.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_handles->shaper, buffer, &NoLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // HarfBuzz scales a new font to its units per em, so with 1000 units an advance of 550 becomes
    // 0.55, or 22 at size 40.
    const float unit = 1.0f / _handles->face->units_per_EM;
    std::vector<Glyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i)
    {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) * unit,
                     Vec2(positions[i].x_offset, positions[i].y_offset) * unit};
    }
    return glyphs;
}

Box2 Typeface::InkOf(uint32_t glyph) const
{
    FT_Face face = _handles->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    const float unit = 1.0f / face->units_per_EM;
    // The vertical bearing is the top edge: a bearing of 700 and a height of 900 put the foot at
    // -200.
    const Vec2 min(metrics.horiBearingX, metrics.horiBearingY - metrics.height);
    return {min * unit, (min + Vec2(metrics.width, metrics.height)) * unit};
}

Coverage Typeface::Rasterise(uint32_t glyph, float pixelSize, float outline, float shiftX) const
{
    FT_Face face = _handles->face;
    // At 72 dots per inch a point is one pixel. A glyph without points, such as a space, gives an
    // empty picture.
    if (FT_Set_Char_Size(face, 0, ToFixed(pixelSize), 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 || face->glyph->outline.n_points == 0)
        return {};
    FT_Outline& letter = face->glyph->outline;
    // Shifting before the glyph is copied lets the stroke move along with the letter.
    FT_Outline_Translate(&letter, ToFixed(shiftX), 0);

    FT_Glyph stroke = nullptr;
    if (outline > 0 && FT_Get_Glyph(face->glyph, &stroke) == 0)
    {
        FT_Stroker_Set(_handles->stroker, ToFixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&stroke, _handles->stroker, true);
    }
    FT_Outline* border = stroke ? &reinterpret_cast<FT_OutlineGlyph>(stroke)->outline : nullptr;

    // The border reaches further out than the letter, so it decides the picture's size when there
    // is one.
    Coverage coverage = BlankCoverageAround(border ? *border : letter);
    AddOutline(_handles->library, letter, coverage);
    if (border)
        AddOutline(_handles->library, *border, coverage);
    FT_Done_Glyph(stroke);
    return coverage;
}
} // namespace tov
