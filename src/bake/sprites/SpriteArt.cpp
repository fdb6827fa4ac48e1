/*
 * Draws SVG files into sprites and reads their border, pivot and scale from data attributes of the
 * root. DrawFile decides whether a file is one sprite or a set of symbols; for a symbol, Draw gets
 * a drawing whose root has taken over the symbol's attributes. DrawSprites then makes sure that no
 * name occurs twice among the files of one call.
 */
#include "bake/sprites/SpriteArt.h"

#include "bake/sprites/SvgFile.h"

#include <algorithm>
#include <cmath>

namespace tov::bake
{

namespace
{

std::array<double, 4> BorderOf(const SvgFile& svg)
{
    std::vector<double> given = svg.Root().Numbers("data-border");
    if (given.empty())
        return {};
    if (given.size() == 3 || given.size() > 4)
        throw BakeError(svg.Root().place, "data-border is \"all\", \"sides ends\" or \"left bottom right top\"");
    std::array<double, 4> border{};
    for (size_t edge = 0; edge < border.size(); ++edge)
        border[edge] = given[edge % given.size()];
    if (border[0] + border[2] > svg.Width() || border[1] + border[3] > svg.Height())
        throw BakeError(svg.Root().place, "the border is larger than the sprite");
    return border;
}

std::array<double, 2> PivotOf(const XmlElement& root)
{
    std::vector<double> given = root.Numbers("data-pivot");
    if (given.empty())
        return {0.5, 0.5};
    if (given.size() != 2)
        throw BakeError(root.place, "data-pivot is two fractions, counted from the bottom left");
    return {given[0], given[1]};
}

SpriteArt Draw(const SvgFile& svg, std::string name)
{
    const XmlElement& root = svg.Root();
    double density = std::clamp(root.Number("data-density", 1), 0.0, 16.0);
    // Rounds up, so 33 at a density of 1.5 becomes 50 pixels. A density of 0 gives no pixels,
    // which Render refuses.
    auto inPixels = [&](int extent) { return static_cast<int>(std::ceil(extent * density)); };
    return {std::move(name),
            root.place,
            svg.Render(inPixels(svg.Width()), inPixels(svg.Height())),
            {svg.Width(), svg.Height()},
            BorderOf(svg),
            PivotOf(root),
            root.Number("data-ppu", 100),
            root.Get("data-repeat") == "true"};
}

void DrawFile(const SvgFile& svg, std::vector<SpriteArt>& sprites)
{
    // A single shape at the top level makes the whole file one sprite, and its symbols are then
    // not drawn on their own.
    if (!svg.Shapes().empty())
    {
        sprites.push_back(Draw(svg, svg.Root().place.file.stem()));
        return;
    }
    // Looks at the root's direct children alone, so symbols that an include has put inside defs do
    // not become sprites.
    for (const XmlElement& symbol : svg.Root().children)
    {
        if (symbol.tag != "symbol")
            continue;
        if (symbol.Get("id").empty())
            throw BakeError(symbol.place, "a symbol needs an id, which names its sprite");
        sprites.push_back(Draw(svg.Showing(symbol), symbol.Get("id")));
    }
}

} // namespace

std::vector<SpriteArt> DrawSprites(Workbench& bench, const std::vector<Path>& files)
{
    std::vector<SpriteArt> sprites;
    for (const Path& file : files)
        DrawFile(SvgFile(bench, file), sprites);

    std::map<std::string, Place> places;
    for (const SpriteArt& sprite : sprites)
        if (auto [first, isNew] = places.try_emplace(sprite.name, sprite.place); !isNew)
            throw BakeError(sprite.place, "the sprite \"" + sprite.name + "\" is already at " + first->second.ToText());
    return sprites;
}

} // namespace tov::bake
