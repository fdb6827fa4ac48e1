/*
 * Draws sprites into a grid of captioned cells on a single surface. DrawAll collects them from the
 * given files and folders, DrawContactSheet works out the grid, and DrawCell fits one sprite into
 * the square at the pen's current origin. The grid's steps and the captions share the constants
 * below, so they have to change together.
 */
#include "bake/sprites/ContactSheet.h"

#include "bake/sprites/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tov::bake
{

namespace
{

constexpr int Gap = 8;
// Holds two lines of text, whose baselines lie 15 and 30 below the square.
constexpr int CaptionHeight = 34;

std::vector<SpriteArt> DrawAll(const Path& content, const std::vector<Path>& filesOrFolders)
{
    Workbench bench(content, {});
    std::vector<SpriteArt> sprites;
    for (const Path& path : filesOrFolders)
        for (const Path& file : is_directory(path) ? FilesUnder(path) : std::vector{path})
            if (file.extension() == ".svg")
                std::ranges::move(DrawSprites(bench, {file}), std::back_inserter(sprites));
    return sprites;
}

// The ground is a middle tone, on which both white shapes and ink outlines show.
void DrawCell(cairo_t* pen, const SpriteArt& sprite, int side)
{
    double width = sprite.pixels.Width();
    double height = sprite.pixels.Height();
    // Shrinks to fit but at most doubles: in a square of 200, a sprite of 50 x 25 is drawn at 100
    // x 50 and one of 800 x 400 at 200 x 100.
    double scale = std::min({side / width, side / height, 2.0});
    cairo_save(pen);
    cairo_translate(pen, (side - width * scale) / 2, (side - height * scale) / 2);
    cairo_scale(pen, scale, scale);
    cairo_set_source_rgb(pen, 0.66, 0.73, 0.78);
    cairo_rectangle(pen, 0, 0, width, height);
    cairo_fill(pen);
    cairo_set_source_surface(pen, sprite.pixels.Handle(), 0, 0);
    cairo_paint(pen);
    // Undoes the shift and the scale, so that captions look the same under every sprite.
    cairo_restore(pen);

    cairo_set_source_rgb(pen, 0.1, 0.1, 0.1);
    cairo_set_font_size(pen, 13);
    cairo_move_to(pen, 0, side + 15);
    cairo_show_text(pen, sprite.name.c_str());
    cairo_move_to(pen, 0, side + 30);
    cairo_show_text(pen, fmt::format("{} x {}", sprite.size[0], sprite.size[1]).c_str());
}

} // namespace

Surface DrawContactSheet(const Path& content, const std::vector<Path>& filesOrFolders, int cellSide)
{
    std::vector<SpriteArt> sprites = DrawAll(content, filesOrFolders);
    int count = static_cast<int>(sprites.size());
    if (count == 0)
        throw BakeError({filesOrFolders.at(0)}, "there is no sprite here");
    // Ten sprites give 4 columns and 3 rows. The minimum matters for a single sprite, which would
    // otherwise get two columns.
    int columns = std::min(count, static_cast<int>(std::ceil(std::sqrt(count * 1.4))));
    int rows = (count + columns - 1) / columns;
    int stepX = cellSide + Gap;
    int stepY = cellSide + CaptionHeight + Gap;

    Surface sheet(columns * stepX + Gap, rows * stepY + Gap);
    Pen pen = sheet.NewPen();
    cairo_set_source_rgb(pen.get(), 0.74, 0.8, 0.84);
    cairo_paint(pen.get());
    for (int index = 0; index < count; ++index)
    {
        int column = index % columns;
        int row = index / columns;
        // Translations add up, so each cell starts again from the sheet's corner.
        cairo_identity_matrix(pen.get());
        cairo_translate(pen.get(), Gap + column * stepX, Gap + row * stepY);
        DrawCell(pen.get(), sprites[index], cellSide);
    }
    return sheet;
}

} // namespace tov::bake
