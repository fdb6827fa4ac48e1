/*
 * Draws glyphs and rounded squares on first request and keeps them in texture pages. The rounded
 * parameters are packed into a key; a known key returns its tile at once, and a new picture goes
 * through Store to a shelf that ShelfFor finds. Shelves and tiles hold plain pointers to the
 * pages, so Trim drops all of them together.
 */
#include "engine/ui/paint/ShapeAtlas.h"

#include "engine/ui/text/Typeface.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
constexpr int PageSize = 1024;
constexpr size_t MaxPages = 8;
// A blank pixel round each picture, so that smoothing never reads its neighbour.
constexpr int Gutter = 1;
constexpr int ShelfStep = 8;
constexpr uint64_t RoundedSquareKind = 15;

uint64_t Quarters(float pixels)
{
    return static_cast<uint64_t>(std::lround(pixels * 4));
}

// From the top, the kind and the variant have 4 bits each, `first` has 24, `second` and `third` 16
// each. Nothing is masked, so a value too wide for its field would run into the next. A face's Id
// must differ from RoundedSquareKind.
uint64_t Key(uint64_t kind, uint64_t first, uint64_t second, uint64_t third, uint64_t variant)
{
    return kind << 60 | variant << 56 | first << 32 | second << 16 | third;
}

Coverage DrawRoundedSquare(int extent, int radius, float rim)
{
    const int side = 2 * extent + 1;
    Coverage coverage{0, 0, side, side, std::vector<uint8_t>(static_cast<size_t>(side * side))};
    const float straight = static_cast<float>(extent - radius) + 0.5f;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // The edge lies half a pixel beyond `extent`. With extent 5 and radius 4, the pixel 5
            // to the right of the middle has corner.x 3.5 and depth 1, so it is fully covered.
            const Vec2 corner = glm::abs(Vec2(x - extent, y - extent)) - straight;
            const float outside = glm::length(glm::max(corner, 0.0f)) + std::min(std::max(corner.x, corner.y), 0.0f);
            const float depth = static_cast<float>(radius) - outside + 0.5f;
            const float hole = rim > 0 ? std::clamp(depth - rim, 0.0f, 1.0f) : 0;
            const float covered = std::clamp(depth, 0.0f, 1.0f) - hole;
            coverage.pixels[static_cast<size_t>(y * side + x)] = static_cast<uint8_t>(std::lround(covered * 255));
        }
    }
    return coverage;
}
} // namespace

ShapeAtlas::Tile ShapeAtlas::Glyph(const Typeface& face, uint32_t glyph, float pixelSize, float outline, int subPixel)
{
    // The picture is drawn from the rounded sizes too, so one key means one picture: 20.1 pixels
    // becomes 80 quarters, drawn at 20.
    const uint64_t size = Quarters(pixelSize);
    const uint64_t pen = Quarters(outline);
    const auto [entry, isNew] = _tiles.try_emplace(Key(face.Id(), glyph, size, pen, subPixel));
    if (isNew)
        entry->second = Store(face.Rasterise(glyph, size / 4.0f, pen / 4.0f, static_cast<float>(subPixel) / SubPixels));
    return entry->second;
}

ShapeAtlas::Tile ShapeAtlas::RoundedSquare(int extent, int radius, float rim)
{
    const uint64_t pen = Quarters(rim);
    const auto [entry, isNew] = _tiles.try_emplace(Key(RoundedSquareKind, extent, radius, pen, 0));
    if (isNew)
        entry->second = Store(DrawRoundedSquare(extent, radius, pen / 4.0f));
    return entry->second;
}

void ShapeAtlas::Trim()
{
    if (_pages.size() > MaxPages)
        *this = ShapeAtlas();
}

ShapeAtlas::Tile ShapeAtlas::Store(const Coverage& coverage)
{
    const int width = coverage.width + 2 * Gutter;
    const int height = coverage.height + 2 * Gutter;
    if (coverage.pixels.empty() || width > PageSize || height > PageSize)
        return {};
    Shelf& shelf = ShelfFor(width, height);
    shelf.page->Write(shelf.used + Gutter, shelf.top + Gutter, coverage.width, coverage.height, coverage.pixels.data());
    const Vec2 corner(coverage.left - Gutter, coverage.bottom - Gutter);
    // Both boxes take in the gutter, so the picture keeps its scale.
    const Tile tile{
        shelf.page, shelf.page->UvOf(shelf.used, shelf.top, width, height), {corner, corner + Vec2(width, height)}};
    shelf.used += width;
    return tile;
}

ShapeAtlas::Shelf& ShapeAtlas::ShelfFor(int width, int height)
{
    // A height of 21 becomes 24, so pictures of nearly equal height share a shelf.
    height = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves)
    {
        if (shelf.height == height && shelf.used + width <= PageSize)
            return shelf;
    }
    // `_usedHeight` is that of the newest page; older pages can still fill the shelves they have.
    if (_pages.empty() || _usedHeight + height > PageSize)
    {
        _pages.push_back(std::make_unique<Texture>(PageSize, PageSize, TextureOptions{.alphaOnly = true}));
        _usedHeight = 0;
    }
    _shelves.push_back({_pages.back().get(), _usedHeight, height, 0});
    _usedHeight += height;
    return _shelves.back();
}
} // namespace tov
