/*
 * Builds the objects that the board draws with and keeps them in pools by name. Each pool gets a
 * function that furnishes an object with a picture, an animator or particles, and Take hands one
 * out at a position in its layer. A tile's clips move only its child "Picture", which leaves the
 * object itself free for the slides and falls of BoardView. Names are the link between the two: a
 * name that BoardView asks for must have been added by the constructor of that set.
 */
#include "game/minigames/match3/board/BoardPools.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Label.h"
#include "game/kit/Kit.h"

namespace tov::match3
{
namespace
{
using palette::White;

// The object is anchored to the centre of its layer, so the position that Take sets later is an
// offset from there.
kit::Box AsCell(Object& object)
{
    return kit::Box(object).CenterOn(Align::Center, {}, Vec2(CellSize));
}

kit::Node<Image> AddPicture(kit::Box cell, const std::string& name)
{
    return cell.Picture("Picture", "match3/" + name);
}

// The colour bomb is tested before the explosives, so it spins whether or not it also counts as
// one. A plain candy gets an empty clip and rests still.
Clip IdleClip(Tile tile)
{
    if (tile.IsColorBomb())
        return Clip::Looping(7).Spin("Picture", {0, 0, -360}).Breathe("Picture", Vec3(0.05f), 6);
    if (tile.IsExplosive())
        return Clip::Looping(1).Breathe("Picture", Vec3(0.05f));
    return tile.IsCollectable() ? Clip::Looping(1.8f).Sway("Picture", {0, 0, 7}) : Clip();
}

void BuildTile(Object& object, Tile tile)
{
    AddPicture(AsCell(object), NameOf(tile));
    const Vec3 whole(1);
    // Squash and shift belong together. At 0.06 s a height of 0.8 lifts the bottom edge of a 128
    // picture, scaled about its centre, by 12.8, and the move of -12 brings it back down, so the
    // tile seems to press on the ground.
    const Clip land =
        Clip::Once(0.26f)
            .Stretch("Picture", {{0, whole}, {0.06f, {1.16f, 0.8f, 1}}, {0.16f, {0.95f, 1.07f, 1}}, {0.26f, whole}})
            .Move("Picture", {{0, {}}, {0.06f, {0, -12, 0}}, {0.16f, {0, 9, 0}}, {0.26f, {}}});
    const Clip hint =
        Clip::Looping(0.8f).Scale("Picture", {{0, 1}, {0.4f, 1.2f}, {0.8f, 1}}).Sway("Picture", {0, 0, 6});
    // Unpressed begins at 1.18, the scale at which Pressed ends, so a release does not jump. These
    // names are the triggers that BoardView and GameBoard set, and Reset is how a hint is ended.
    object.Add<Animator>()
        .Add("Idle", IdleClip(tile))
        .Add("Pressed", Clip::Once(0.14f).Scale("Picture", {{0, 1}, {0.14f, 1.18f, Ease::OutBack}}))
        .AddOneShot("Unpressed", Clip::Once(0.1f).Scale("Picture", {{0, 1.18f}, {0.1f, 1}}))
        .AddOneShot("Falling", land)
        .AddOneShot("Spawned", Clip::Once(0.35f).Scale("Picture", {{0, 0}, {0.2f, 1.35f}, {0.35f, 1}}))
        .Add("SuggestedMatch", hint)
        .OnTrigger("Reset", "Idle", "SuggestedMatch");
}

Color JuiceOf(CandyColor color)
{
    using namespace palette;
    // The order must follow CandyColor, whose value is the index.
    return std::array{Sea, Leaf, Orange, Violet, Red, Gold}[static_cast<int>(color)];
}

ParticleSettings Shards(Color color)
{
    ParticleSettings shards = particles::Burst({color, Lerp(color, White, 0.45f)}, 10);
    shards.shape = ParticleShape::Square;
    shards.spin = {-500, 500};
    shards.gravity = 2;
    shards.drag = 2;
    return shards;
}

// An effect of particles, over a picture that plays the clip if there is one.
Template Effect(std::vector<ParticleSettings> emitters, std::string picture = {}, Clip clip = {})
{
    // All is captured by value, because the function outlives this call and may furnish more than
    // one object.
    return [=](Object& object) {
        const kit::Box cell = AsCell(object);
        if (!picture.empty())
        {
            AddPicture(cell, picture);
            object.Add<Animator>().Add("Kill", clip);
        }
        // Each emitter is copied, since it is changed and then moved from, while the captured list
        // must stay whole for the next object.
        for (ParticleSettings settings : emitters)
        {
            // A pooled effect is shown again and again, and nobody calls play on it.
            settings.playsWhenShown = true;
            particles::Add(object, "Particles", std::move(settings));
        }
        // This must outlast the clip. The longest one given to Effect here is the 0.7 s of a
        // collectable.
        object.Add<AutoKillPooled>(1.1f);
    };
}

// The picture swells, and is gone.
Template Pop(std::string picture, std::vector<ParticleSettings> emitters)
{
    return Effect(std::move(emitters), std::move(picture),
                  Clip::Once(0.2f).Scale("Picture", {{0, 1}, {0.06f, 1.3f}, {0.2f, 0, Ease::InQuad}}));
}

Template Streak(float degrees)
{
    // A single key holds the turn for the whole clip, so 90 degrees makes the vertical streak out
    // of the same picture. Its height swells to 1.3 and then thins to nothing.
    const Clip flash = Clip::Once(0.4f)
                           .Turn("Picture", {{0, {0, 0, degrees}}})
                           .Stretch("Picture", {{0, {1, 0.3f, 1}}, {0.08f, {1, 1.3f, 1}}, {0.4f, {1, 0, 1}}});
    return Effect({particles::StarBurst({White, palette::Gold}, 3)}, "streak", flash);
}

Template Flash(float size, std::vector<Color> colors)
{
    const Clip clip = Clip::Once(0.45f)
                          .Scale("Picture", {{0, 0.5f}, {0.3f, size, Ease::OutCubic}})
                          .Fade("Picture", {{0.1f, 1}, {0.45f, 0}});
    // The size also sets the reach of the particles: 3.6 gives stars a top speed of 14.4 and a
    // shockwave of 6.12, so a larger flash needs no other numbers.
    ParticleSettings stars = particles::StarBurst(std::move(colors), 26);
    stars.speed = {5, size * 4};
    return Effect({particles::Shockwave(White, size * 1.7f), stars}, "blast", clip);
}

void BuildCompliment(Object& object)
{
    const kit::Box root = kit::Box(object).CenterOn(Align::Center, {}, {760, 300});
    // The picture starts without a sprite. BoardView::ShowCompliment sets sprite and text each
    // time, so one pool serves every compliment.
    const auto picture = root.Picture("Picture", {});
    picture.Label("Text", kit::Style::Huge).Stretch({150, 60, 150, 70})->SetWrap(false);
    const Clip clip = Clip::Once(1.2f)
                          .Scale("Picture", {{0, 0}, {0.3f, 1, Ease::OutBack}, {1, 1.05f}, {1.2f, 1.3f}})
                          .Turn("Picture", {{0, {0, 0, -14}}, {0.3f, {0, 0, 4}}})
                          .Fade("Picture", {{1, 1}, {1.2f, 0}});
    object.Add<Animator>().Add("Show", clip);
    // Equal to the length of the clip above; a longer clip would be cut short.
    object.Add<AutoKillPooled>(1.2f);
}
} // namespace

Object& PoolSet::Take(const std::string& name, Vec2 position)
{
    // An unknown name throws std::out_of_range.
    Object& object = _pools.at(name).Take();
    Rect::Of(object).SetAnchoredPosition(position);
    return object;
}

void PoolSet::Add(Object& layer, const std::string& name, int initialSize, Template build)
{
    // A name that is already there keeps its first pool and the new function is dropped, so names
    // must be unique within a set. Tiles and effects are separate sets, which is why both can have
    // a "Honey".
    _pools.try_emplace(name, layer, name, std::move(build), initialSize);
}

TilePool::TilePool(Object& board)
{
    const kit::Box layers(board);
    // The inner function copies the name, as the reference may be gone by the time it runs.
    const auto addStill = [this](Object& layer, const std::string& name, int count) {
        Add(layer, name, count, [name](Object& object) { AddPicture(AsCell(object), name); });
    };

    Object& squares = layers.Area("Squares").Root();
    addStill(squares, "DarkSquare", 24);
    addStill(squares, "LightSquare", 24);
    Object& coats = layers.Area("Coats").Root();
    for (ElementType element : {ElementType::Honey, ElementType::Syrup1, ElementType::Syrup2})
        addStill(coats, EnumName(element), 4);

    // New tiles slide in from behind the top edge.
    const kit::Box tiles = layers.Area("Tiles");
    tiles.Add<Mask>()._margins = -14;
    for (Tile tile : AllTiles())
        Add(tiles.Root(), NameOf(tile), tile.kind == TileKind::Candy ? 20 : 1,
            [tile](Object& object) { BuildTile(object, tile); });
    // Added last, so that ice covers the tile it holds, while honey and syrup lie beneath the
    // tiles.
    addStill(layers.Area("Frost").Root(), EnumName(ElementType::Ice), 4);
}

FxPool::FxPool(Object& board)
{
    using namespace palette;
    using particles::Shockwave;
    using particles::Splash;
    using particles::StarBurst;
    Object& layer = kit::Box(board).Area("Effects").Root();

    // Plain candies are enough: BoardView::ShowExplosion plays the effect of the plain colour for
    // striped and wrapped ones too.
    for (CandyColor color : EnumValues<CandyColor>())
    {
        const std::string name = NameOf(Tile::Of(color));
        const Color juice = JuiceOf(color);
        Add(layer, name, 6,
            Pop(name, {Shockwave(juice, 1.7f), particles::Burst({juice, juice, Lerp(juice, White, 0.6f)}, 10)}));
    }
    Add(layer, "Spawn", 2, Effect({StarBurst({White, Gold}, 5)}));
    Add(layer, "HorizontalStripe", 9, Streak(0));
    Add(layer, "VerticalStripe", 9, Streak(90));
    Add(layer, "Blast", 1, Flash(3.6f, {Gold, Orange, White}));
    Add(layer, "ColorBomb", 1, Flash(6, {Sea, Leaf, Orange, Violet, Red, Gold}));
    Add(layer, "Ray", 4, [](Object& object) {
        // The picture stretches with its object, because BoardView::ShowRay sets the size to the
        // distance between two cells.
        AsCell(object).Picture("Picture", "match3/streak", ImageFit::Stretch);
        object.Add<Animator>().Add("Fade", Clip::Once(0.4f).Stretch("Picture", {{0.1f, Vec3(1)}, {0.4f, {1, 0, 1}}}));
        object.Add<AutoKillPooled>(0.4f);
    });
    Add(layer, "Honey", 2, Pop("Honey", {Splash(Gold, 12)}));
    Add(layer, "Syrup1", 2, Effect({Splash(Pink, 12)}));
    Add(layer, "Syrup2", 2, Effect({Splash(Color::Hex(0xd9558c), 12)}));
    Add(layer, "Ice", 2, Pop("Ice", {Shards(Sky)}));
    Add(layer, "Marshmallow", 2, Pop("Marshmallow", {particles::Puff(White, 8), Shards(Pink)}));
    Add(layer, "Chocolate", 2, Pop("Chocolate", {Shards(Wood)}));

    // The collectable hops up by 50 while it grows, then drops to 190 below its cell and shrinks
    // to nothing.
    const Clip leave = Clip::Once(0.7f)
                           .Move("Picture", {{0, {}}, {0.2f, {0, 50, 0}}, {0.7f, {0, -190, 0}, Ease::InQuad}})
                           .Scale("Picture", {{0, 1}, {0.2f, 1.6f}, {0.5f, 1.4f}, {0.7f, 0}});
    for (CollectableType type : EnumValues<CollectableType>())
        Add(layer, EnumName(type), 1, Effect({Shockwave(Gold), StarBurst({Gold, White})}, EnumName(type), leave));
    Add(layer, "Compliment", 1, BuildCompliment);
}
} // namespace tov::match3
