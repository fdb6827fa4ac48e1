/*
 * Assembles the mini-game: the tuned manager, its canvas, then the grid, the gauge and the tray.
 * Every pair of outline and waste becomes a template, which the spawners run later to make a
 * shape. The parts are joined by references set here: a slot button knows its spawner, a spawner
 * knows the world object that holds the shapes, and the manager knows the tray and the canvas.
 * Cells and shapes stand in the world, while the crate, the gauge and the tray are laid out on the
 * canvas in its own units.
 */
#include "game/minigames/vizer_azi_vizor/VizerAziVizorScreen.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/vizer_azi_vizor/Block.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzle_ReservoirDisplay.h"
#include "game/minigames/vizer_azi_vizor/BlockSpawner.h"
#include "game/minigames/vizer_azi_vizor/DragController.h"
#include "game/minigames/vizer_azi_vizor/GridController.h"
#include "game/minigames/vizer_azi_vizor/Shape.h"

namespace tov::blocks
{
namespace
{
// The canvas is drawn behind the cells and the blocks, which are sprites in the world.
constexpr int CanvasOrder = -10;
// With 10 rows going down one unit each, the cells reach from y = 4 to y = -5.
constexpr Vec3 TopRowCenter{0, 4, 0};
constexpr int TraySlots = 3;

// A sort of waste, with the colour of its bin.
struct Waste
{
    const char* emblem;
    Color color;
};
constexpr std::array<Waste, 4> Wastes{
    {{"glass", palette::Green}, {"paper", palette::Sky}, {"metal", palette::Gold}, {"peel", palette::Red}}};

// Offsets are whole cells from the shape's own place. Quarter turns are made in play, so an
// outline is listed in one orientation only. A mirror image can't be reached by turning and needs
// its own entry, as the two L shapes of four blocks have.
std::vector<std::vector<Int2>> Outlines()
{
    return {{{0, 0}},
            {{0, 0}, {1, 0}},
            {{-1, 0}, {0, 0}, {1, 0}},
            {{0, 1}, {0, 0}, {1, 0}},
            {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
            {{-1, 0}, {0, 0}, {1, 0}, {0, 1}},
            {{-1, 0}, {0, 0}, {1, 0}, {1, 1}},
            {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}},
            {{-1, 0}, {0, 0}, {0, 1}, {1, 1}},
            {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}};
}

SpriteRenderer& AddSprite(Object& object, std::string_view name)
{
    auto& renderer = object.Add<SpriteRenderer>();
    renderer._sprite = kit::SpriteNamed(fmt::format("vizer_azi_vizor/{}", name));
    return renderer;
}

void BuildShape(Object& object, const std::vector<Int2>& outline, const Waste& waste)
{
    object.Add<Shape>();
    Box2 extent;
    for (const Int2 offset : outline)
    {
        Object& square = object.AddChild("Block").SetLocalPosition(Vec3(offset, 0));
        auto& block = square.Add<Block>();
        block.sr = AddSprite(square, "block");
        block.sr->_color = waste.color;
        block._emblem = AddSprite(square.AddChild("Emblem"), waste.emblem);
        // The extent grows to a single box around all the blocks, so an L can also be picked up by
        // its empty corner.
        extent = extent.Union(Box2::Around(offset, Vec2(1)));
    }
    object.Add<BoxCollider2D>(extent.Size(), extent.Center());

    ParticleSettings wake = particles::Wake({waste.color}, 24);
    // The shape starts and stops this itself as it is dragged, so it must not play from the moment
    // it appears.
    wake.playsWhenShown = false;
    particles::Add(object, "Wake", wake)._order = 5;
}

void Tune(BlockPuzzleManager& game)
{
    // Ten outlines in four wastes make 40 templates, equally likely if the pick is even. The
    // lambda copies both values because it runs long after these loops have ended.
    for (const std::vector<Int2>& outline : Outlines())
        for (const Waste& waste : Wastes)
            game.shapeList.push_back([outline, waste](Object& object) { BuildShape(object, outline, waste); });
    // The rows must rise by ratio, as the last one that applies wins. A ratio of 0.56 passes 0.4
    // and 0.53, which gives slots of 320 and a scale of 0.56; a ratio below 0.4 falls back to the
    // first row.
    game._blocksSizeByRatio = {{0.4f, 330, 0.58f}, {0.53f, 320, 0.56f}, {0.65f, 300, 0.52f}};
    game.GridTileAsset = kit::SpriteNamed("vizer_azi_vizor/cell");
    game.particleAtDestruction = particles::Burst({}, 8);
    game.particleAtDrop = particles::Puff(palette::Cream);

    game.ScoreOnLineKilled = 3;
    game.ScoreOnColorLineKilled = 30;
    game.ScoreBonusByCombo = 6;
    // Negative because scores are reported with their own sign.
    game.ScoreLossOnResetGrid = -3;
    game._reservoirMaxValue = 24;
    game._reservoirFillSpeed = 1.8f;
    // Also negative, so a cleared line drains the reservoir: two lines in one drop ask for a
    // change of -12 out of 24.
    game._reservoirLineBreakValue = -6;
    game._reservoirTimerBetweenMultiplicator = 15;
    game._maxScore = 1000;
    game._multiScoreDifferenceMultiplicator = 0.5f;
    game.TuneBot("dechets");
}

void AddGrid(Object& root, kit::Box page)
{
    auto& grid = root.AddChild("Grid").SetLocalPosition(TopRowCenter).Add<GridController>();
    // Hidden until the grid's Init has made the cells. The size is fixed here and doesn't follow
    // gridColumns or gridHRows, so a change to either needs a new size too.
    const kit::Box crate = page.Area("Crate").CenterOn(Align::Center, {0, -50}, {970, 1070}).Hidden();
    crate.Shape("Lip", palette::Night, 44).Stretch({0, 14, 0, -14});
    crate.Shape("Rim", palette::Cream, 44);
    crate.Shape("Floor", Color::Hex(0x27506b), 26).Stretch(22);
    grid._gridBackground = crate;
    grid._resetButtonTransform = page.IconButton("Reset", "vizer_azi_vizor/broom", kit::Tone::Red)
                                     .CenterOn(Align::Center, {420, 572}, {132, 132})
                                     .OnClick(grid, &GridController::ResetGrid);
}

void AddReservoir(kit::Box page)
{
    const kit::Box holder = page.Area("Reservoir").CenterOn(Align::Center, {-40, 565}, {730, 84});
    auto& display = holder.Add<BlockPuzzle_ReservoirDisplay>();
    display._reservoirHolder = holder;
    holder.Shape("Rim", palette::Cream, Image::FullyRound);
    holder.Shape("Track", palette::Night, Image::FullyRound).Stretch(8);
    display._fillImage = holder.Shape("Fill", palette::Orange, Image::FullyRound).Stretch({60, 14, 14, 14});
    display._fillImage->_gradientBottom = palette::Red;

    const kit::Box chimney = holder.Area("Chimney").CenterOn(Align::Left, {0, 60}, {10, 10});
    display._smokeParticles = particles::Add(chimney.Root(), "Smoke", particles::Smoke(Color::Hex(0x5d6470)));
    // The keys pair a share with a factor. At a maximum of 24, a full reservoir smokes at 24 * 4 *
    // 0.25 = 24, and one 0.6 full at 14.4 * 4 * 0.1 = 5.76.
    display._smokeParticlesCountCurve = {{0.2f, 0}, {0.6f, 0.1f}, {1, 0.25f}};
    holder.Picture("Bin", "vizer_azi_vizor/bin").CenterOn(Align::Left, {0, 8}, {150, 150});
}

void AddTray(Object& root, kit::Box page, BlockPuzzleManager& game)
{
    // The shapes hang from the root rather than the canvas, because they are sprites that move
    // among the cells.
    Object& shapes = root.AddChild("Shapes");
    shapes.Add<DragController>();
    const kit::Box tray = page.Area("Tray").CenterOn(Align::Center, {0, -782}, {1080, 330});
    game._gridLayoutGroup = tray;
    for (int index = 0; index < TraySlots; ++index)
    {
        const kit::Box slot = tray.Area(fmt::format("Slot{}", index));
        slot.Card("Card", kit::Tone::Cream);
        slot.Picture("Turn", "vizer_azi_vizor/turn").CenterOn(Align::TopRight, {-42, -42}, {52, 52});
        // The spawner has an object of its own inside the slot, whose position becomes the home
        // that its shapes fly back to.
        auto& spawner = slot.Area("Spawner").Add<BlockSpawner>();
        spawner.shapeContainer = shapes;
        slot.Add<BlockSlotButton>()._spawner = spawner;
    }
}
} // namespace

void BuildVizerAziVizor(Object& object)
{
    // The grid, the gauge and the spawners reach this through Instance() in their OnCreate, so it
    // has to exist by then.
    auto& game = object.Add<BlockPuzzleManager>();
    Tune(game);

    const minigame::Canvas screen = minigame::AddCanvas(object);
    game.mainCanvas = screen.canvas;
    game.mainCanvas->_order = CanvasOrder;
    // Centred on the screen rather than on its safe area, as the world is.
    const kit::Box page =
        kit::Box(screen.canvas.Root().AddChild("Page")).CenterOn(Align::Center, {}, Canvas::DesignSize);
    AddGrid(object, page);
    AddReservoir(page);
    AddTray(object, page, game);
    minigame::AddSoloGoal(screen);
}
} // namespace tov::blocks
