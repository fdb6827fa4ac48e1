#pragma once

#include "engine/render/Texture.h"

#include <unordered_map>
#include <vector>

namespace tov
{
class Typeface;
struct Coverage;

// Glyphs and round corners, drawn once at the size they have on screen and kept in a few shared textures.
class ShapeAtlas
{
public:
    // A picture in the atlas. It has no texture when it is blank.
    struct Tile
    {
        Texture* texture = nullptr;
        Box2 uv;
        // In pixels from the shape's origin.
        Box2 box;
    };

    // A glyph can start at this many places within a pixel, which keeps small text evenly spaced.
    static constexpr int SubPixels = 4;

    Tile Glyph(const Typeface& face, uint32_t glyph, float pixelSize, float outline, int subPixel);
    // A rounded square around its centre, with corners `extent` wide, a straight pixel between them and a blank one
    // outside. It is solid when the rim has no width.
    Tile RoundedSquare(int extent, int radius, float rim);
    // Starts afresh when it has grown large. No batch may hold its tiles then.
    void Trim();
    size_t TileCount() const { return _tiles.size(); }

private:
    // A strip of a page, filled from the left with pictures of about its height.
    struct Shelf
    {
        Texture* page;
        int top;
        int height;
        int used;
    };

    Tile Store(const Coverage& coverage);
    Shelf& ShelfFor(int width, int height);

    std::unordered_map<uint64_t, Tile> _tiles;
    std::vector<std::unique_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    int _usedHeight = 0;
};
} // namespace tov
