/*
 * Packs the sprites of a folder into page images and writes a JSON list of where each one lies.
 * Pack puts small sprites together on shelves and gives large or repeating ones a page of their
 * own, after the shared ones. Paint then draws a page, and Describe lists its cells in the same
 * coordinates, counted from the top left. Cells point into the vector of sprites that BakeAtlas
 * holds, so it must stay alive and unchanged until the last page is written.
 */
#include "bake/sprites/Atlas.h"

#include "bake/sprites/SpriteArt.h"
#include "core/Value.h"

#include <algorithm>
#include <cmath>

namespace tov::bake
{

namespace
{

constexpr int PageSide = 2048;
// Cells start on a grid of this size and keep this margin, so that no neighbour bleeds in down to an eighth of the
// size.
constexpr int Margin = 8;

struct Cell
{
    // Borrowed from the caller's vector.
    const SpriteArt* sprite;
    // Where the sprite itself begins, inside its margin.
    int x;
    int y;
};

struct Page
{
    // Margin on shared pages, 0 on a page with a single sprite.
    int margin;
    int width = 0;
    int height = 0;
    std::vector<Cell> cells = {};
};

int CellSide(int pixels)
{
    // Rounds up to the grid and adds a margin on both sides: 100 pixels become 104 + 16 = 120.
    // What the rounding adds ends up to the right of the sprite or below it.
    return (pixels + Margin - 1) / Margin * Margin + 2 * Margin;
}

bool NeedsOwnPage(const SpriteArt& sprite)
{
    int width = sprite.pixels.Width();
    int height = sprite.pixels.Height();
    // A repeating sprite needs the page's edges to be its own. The area limit sends 1000 x 600 to
    // its own page but leaves 700 x 800 on a shared one.
    return sprite.repeats || width * height > 768 * 768 || CellSide(std::max(width, height)) > PageSide;
}

// About square when there is little to pack.
int ShelfLength(const std::vector<const SpriteArt*>& sprites)
{
    double area = 0;
    int widest = 0;
    for (const SpriteArt* sprite : sprites)
    {
        area += CellSide(sprite->pixels.Width()) * CellSide(sprite->pixels.Height());
        widest = std::max(widest, CellSide(sprite->pixels.Width()));
    }
    // Four sprites of 100 x 100 have cells of 120, so the shelf is 240 * 1.2 = 288 long and takes
    // two of them, which makes a page of 240 x 240. A shelf is never shorter than the widest cell.
    // NeedsOwnPage has kept out cells wider than a page, which the clamp needs for its limits to
    // be in order.
    return std::clamp(static_cast<int>(std::sqrt(area) * 1.2), widest, PageSide);
}

// Fills shelves from left to right, the tallest sprites first.
std::vector<Page> PackOnShelves(std::vector<const SpriteArt*> sprites)
{
    // Because of the falling heights, the first sprite on a shelf sets its height. The stable sort
    // leaves equally tall sprites in their given order, so the same input packs the same way.
    std::ranges::stable_sort(sprites, std::greater(), [](const SpriteArt* sprite) { return sprite->pixels.Height(); });
    int shelfLength = ShelfLength(sprites);
    std::vector<Page> pages;
    int x = 0;
    int y = 0;
    for (const SpriteArt* sprite : sprites)
    {
        int width = CellSide(sprite->pixels.Width());
        int height = CellSide(sprite->pixels.Height());
        // Cannot happen for the very first sprite, since the shelf holds the widest cell, so there
        // is a page to look back at.
        if (x + width > shelfLength)
        {
            x = 0;
            y = pages.back().height;
        }
        // A sprite that opens a new page also starts its first shelf, whatever the position was
        // before.
        if (pages.empty() || y + height > PageSide)
        {
            pages.push_back({Margin});
            x = 0;
            y = 0;
        }
        Page& page = pages.back();
        page.cells.push_back({sprite, x + Margin, y + Margin});
        x += width;
        page.width = std::max(page.width, x);
        page.height = std::max(page.height, y + height);
    }
    return pages;
}

std::vector<Page> Pack(const std::vector<SpriteArt>& sprites)
{
    std::vector<const SpriteArt*> small;
    for (const SpriteArt& sprite : sprites)
        if (!NeedsOwnPage(sprite))
            small.push_back(&sprite);
    std::vector<Page> pages = PackOnShelves(small);
    for (const SpriteArt& sprite : sprites)
        if (NeedsOwnPage(sprite))
            pages.push_back({0, sprite.pixels.Width(), sprite.pixels.Height(), {{&sprite, 0, 0}}});
    return pages;
}

// A margin repeats its sprite's edge, so that a stretched sprite does not fade at its ends.
Surface Paint(const Page& page)
{
    Surface surface(page.width, page.height);
    Pen pen = surface.NewPen();
    for (const auto& [sprite, x, y] : page.cells)
    {
        cairo_set_source_surface(pen.get(), sprite->pixels.Handle(), x, y);
        cairo_pattern_set_extend(cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
        // The rectangle covers the whole cell with its margins, and the extended pattern fills
        // them. On a page without margin it reaches past the surface, which clips it.
        cairo_rectangle(pen.get(), x - page.margin, y - page.margin, CellSide(sprite->pixels.Width()),
                        CellSide(sprite->pixels.Height()));
        cairo_fill(pen.get());
    }
    return surface;
}

Value ListOf(const auto& numbers)
{
    return Value::Array(numbers.begin(), numbers.end());
}

Value Describe(const Page& page, const std::string& file)
{
    Value::Map sprites;
    for (const auto& [sprite, x, y] : page.cells)
    {
        // DrawSprites has refused double names, so no entry replaces another.
        sprites[sprite->name] =
            Value::Map{{"block", Value::Array{x, y, sprite->pixels.Width(), sprite->pixels.Height()}},
                       {"size", ListOf(sprite->size)},
                       {"border", ListOf(sprite->border)},
                       {"pivot", ListOf(sprite->pivot)},
                       {"pixelsPerUnit", sprite->pixelsPerUnit}};
    }
    return Value::Map{{"file", file},
                      {"width", page.width},
                      {"height", page.height},
                      {"repeat", page.cells.front().sprite->repeats},
                      {"sprites", sprites}};
}

} // namespace

void BakeAtlas(Workbench& bench, const std::vector<Path>& sources)
{
    Path folder = sources.front().parent_path().lexically_relative(bench.Content());
    std::vector<SpriteArt> sprites = DrawSprites(bench, sources);
    Value::Array pages;
    for (const Page& page : Pack(sprites))
    {
        // The number of pages described so far names the file, which keeps the list and the file
        // names in step.
        std::string file = std::to_string(pages.size()) + ".png";
        bench.Write(folder / file, Paint(page).ToPng());
        pages.push_back(Describe(page, file));
    }
    bench.Write(folder / "atlas.json", Value(pages).ToJson());
}

} // namespace tov::bake
