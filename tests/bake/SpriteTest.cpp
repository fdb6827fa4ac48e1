/*
 * Writes small SVG sources, bakes them, and reads the result back through the asset store,
 * comparing sizes, attributes and single pixels. Sprites that share a page are told apart by their
 * uv rectangle, so pixel checks go from a place in the sprite to a place on its page. The last
 * tests cover when page files are read and which names find something.
 */
#include "bake/BakeFixture.h"
#include "engine/assets/Assets.h"
#include "main/TestLog.h"

namespace tov
{
namespace
{
using BakedAssets = test::BakeFixture;
using Rgba = std::array<int, 4>;
using testing::ElementsAre;

// At a fraction of the sprite from its bottom left, moved by some pixels of its page.
Rgba PixelOf(const Sprite& sprite, const Picture& page, Vec2 fraction, Vec2 pixels = {})
{
    // The uv rectangle is measured from the bottom of the page while the rows of the picture start
    // at the top, so y is flipped: on a page 100 high, y 0 is row 99. Nothing is clamped, so the
    // place asked for must lie on the page.
    const Vec2 at = (sprite.uv.min + (sprite.uv.max - sprite.uv.min) * fraction) * sprite.texture->Size() + pixels;
    const uint8_t* pixel =
        &page.pixels[((page.height - 1 - static_cast<int>(at.y)) * page.width + static_cast<int>(at.x)) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST_F(BakedAssets, ASpriteKeepsItsPictureAndItsAttributes)
{
    Write("sprites/style.css", ".red { fill: #f00 } .outline { stroke: #000; stroke-width: 40 }");
    // The flag has no viewBox and takes the sheet's, 20 by 10. Its rectangle fills the left half
    // of the upper half, as SVG counts y downwards, so the sprite is red at a height of 0.75 and
    // clear at 0.25. The panel takes data-ppu from the sheet in the same way.
    Write("sprites/ui/kit.svg", R"(<svg viewBox="0 0 20 10" data-ppu="50">
        <symbol id="flag"><rect class="red" width="10" height="5"/></symbol>
        <symbol id="panel" viewBox="0 0 40 30" data-border="1 2 3 4" data-pivot="0.25 0" data-density="2">
          <rect class="red outline" fill="#00f" stroke-width="0" width="40" height="30"/>
        </symbol></svg>)");
    Write("sprites/ui/sky.svg",
          R"(<svg viewBox="0 0 1080 1920" data-density="0.5"><rect width="9" height="9"/></svg>)");
    Write("sprites/ui/hill.svg", R"(<svg viewBox="0 0 1080 700"><rect width="9" height="9"/></svg>)");
    BakeCleanly();
    Assets assets(Output());
    // Symbols are named by their id and a file without symbols by its own name, so there is no
    // "ui/kit".
    ASSERT_THAT(assets.SpriteNames("ui"), ElementsAre("ui/flag", "ui/hill", "ui/panel", "ui/sky"));

    const Sprite flag = *assets.Sprite("ui/flag");
    const Picture page = flag.texture->Read();
    EXPECT_EQ(flag.size, Vec2(20, 10));
    EXPECT_EQ(PixelOf(flag, page, {0.25f, 0.75f}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(flag, page, {0.25f, 0.25f})[3], 0);

    const Sprite panel = *assets.Sprite("ui/panel");
    EXPECT_EQ(panel.texture, flag.texture);
    EXPECT_EQ(panel.size, Vec2(40, 30));
    // Density changes the pixels and not the size: 40 units at density 2 take 80 pixels, and the
    // sky at 0.5 still measures 1080 by 1920.
    EXPECT_NEAR((panel.uv.max.x - panel.uv.min.x) * page.width, 80, 0.01);
    EXPECT_THAT((std::array{panel.border.left, panel.border.bottom, panel.border.right, panel.border.top}),
                ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(panel.pivot, Vec2(0.25f, 0));
    EXPECT_EQ(panel.pixelsPerUnit, 50);
    // In a browser the class would win over the attribute. The place is 4 units from the left
    // edge, where an outline 40 wide would reach 20 units in and paint it black, so
    // stroke-width="0" has to win as well.
    EXPECT_EQ(PixelOf(panel, page, {0.1f, 0.5f}), (Rgba{0, 0, 255, 255})) << "an attribute beats a class";

    EXPECT_EQ(assets.Sprite("ui/sky")->size, Vec2(1080, 1920));
    // The texture is exactly as large as the sprite, so the hill has a page to itself with nothing
    // around it.
    EXPECT_EQ(assets.Sprite("ui/hill")->texture->Size(), Vec2(1080, 700));
}

TEST_F(BakedAssets, PackedSpritesNeverTouchAndSpillOntoMorePages)
{
    constexpr int Count = 60;
    std::string sheet = "<svg>";
    // The red of each sprite is its index, so a wrong pixel tells which neighbour it came from.
    // Sides run from 1 to 600: index 5 is 86 by 456.
    for (int index = 0; index < Count; ++index)
        sheet += fmt::format(
            R"(<symbol id="{0}" viewBox="0 0 {1} {2}"><rect width="{1}" height="{2}" fill="#{0:02x}0000"/></symbol>)",
            index, 1 + index * 137 % 600, 1 + index * 211 % 600);
    Write("sprites/many/all.svg", sheet + "</svg>");
    BakeCleanly();

    Assets assets(Output());
    std::map<TexturePtr, Picture> pages;
    for (int index = 0; index < Count; ++index)
    {
        const Sprite sprite = *assets.Sprite(fmt::format("many/{}", index));
        if (!pages.contains(sprite.texture))
            pages[sprite.texture] = sprite.texture->Read();
        // The shift points outwards, 7.5 pixels past each corner. The sprite's own colour must
        // still be there, so its edge is continued around it and filtering cannot pick up a
        // neighbour.
        for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)})
            EXPECT_EQ(PixelOf(sprite, pages[sprite.texture], corner, (corner - 0.5f) * 15.0f),
                      (Rgba{index, 0, 0, 255}));
    }
    EXPECT_THAT(pages.size(), testing::AnyOf(2, 3));
}

TEST_F(BakedAssets, PixelsAreReadOnlyWhenNeeded)
{
    Write("sprites/ui/dot.svg", R"(<svg viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)");
    BakeCleanly();
    // Replaces the baked page, so whatever decodes it from here on fails.
    WriteFileAtomically(Output() / "sprites/ui/0.png", "damaged");
    // Finding the sprite logs nothing, as its pixels are not needed yet; the error comes with the
    // first Read.
    const SpritePtr dot = Assets(Output()).Sprite("ui/dot");
    EXPECT_EQ(test::CountLogged("damaged"), 0);
    test::ExpectError("0.png is missing or damaged");
    dot->texture->Read();
}

TEST_F(BakedAssets, FindsFilesByPathAndFolderAndNothingElse)
{
    for (const std::string name : {"level_10", "level_2"})
        Write("levels/" + name + ".json", R"({"moves": 20})");
    Write("files/logo.svg", R"(<svg viewBox="0 0 30 20"><rect width="8" height="8"/></svg>)");
    BakeCleanly();
    Assets assets(Output());
    // Numbers in names are ordered by value: as plain text, level_10 would come first.
    EXPECT_THAT(assets.List("levels"), ElementsAre("levels/level_2", "levels/level_10"));
    EXPECT_EQ(assets.Json("levels/level_2")["moves"], 20);
    EXPECT_EQ(Picture::Decode(assets.Text("files/logo.png").value())->width, 30);

    // Asking for what is not there gives null or an empty list and does not throw.
    EXPECT_TRUE(assets.Json("levels/level_3").IsNull());
    EXPECT_TRUE(assets.List("nowhere").empty());
    EXPECT_FALSE(assets.Sprite("nowhere/dot") || assets.Sprite("") || assets.Sound("sfx/Nothing"));
    EXPECT_FALSE(assets.Text("levels"));
    // The source file exists, but neither a path that climbs out of the folder nor an absolute one
    // reaches it.
    EXPECT_FALSE(assets.Text("../content/files/logo.svg") || assets.Text((Content() / "files/logo.svg").string()));

    std::vector<std::string> asked;
    // The provider is given the name without its prefix. What it returns is kept, so the second
    // request gets the same sprite and the provider is asked once.
    assets.ProvideSprites("img/", [&](const std::string& name) {
        asked.push_back(name);
        return Sprite::Of(Picture(2, 2));
    });
    const SpritePtr bench = assets.Sprite("img/bench");
    EXPECT_EQ(assets.Sprite("img/bench"), bench);
    EXPECT_THAT(asked, ElementsAre("bench"));
}
} // namespace
} // namespace tov
