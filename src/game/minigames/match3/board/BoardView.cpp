/*
 * Shows the rules' grid with pooled objects and plays the rules' events as motion, effects and
 * sound. LayOut must run first, since it creates the pools and the cell arrays that the other
 * methods use. From then on the arrays follow the events one by one, so events have to be played
 * in order and without gaps. Sounds, the jolt and the fall flag are gathered while a batch plays
 * and released once at its end.
 */
#include "game/minigames/match3/board/BoardView.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
namespace
{
constexpr float LargestScale = 1.1f;
constexpr float FrameWidth = 20;
constexpr float StripeSecondsPerCell = 0.022f;
} // namespace

BoardView& BoardView::AddTo(kit::Box room)
{
    return room.Area("Board").CenterOn(Align::Center, {}, {}).Add<BoardView>();
}

void BoardView::LayOut(const Grid& grid)
{
    _size = {grid.Width(), grid.Height()};
    Object& board = GetObject();
    const Vec2 extent = Vec2(_size) * CellSize;
    const Rect& room = Rect::Of(*board.Parent());
    // The room's size is read next, so its layout cannot wait for its usual turn.
    room.LayOutNow();
    const Vec2 fit = room.Size() / (extent + 2 * FrameWidth);
    Rect::Of(board).SetSize(extent);
    // The tighter side decides, up to the largest scale. A board of 9 by 9 measures 1152, or 1192
    // with its rim; in a room of 1000 by 1500 the scale is the least of 0.84, 1.26 and 1.1.
    board.SetScale(std::min({fit.x, fit.y, LargestScale}));

    // The frame comes before the pools and the effects after the tiles, because later children are
    // drawn over earlier ones.
    AddFrame(grid);
    _tilePool.emplace(board);
    _fxPool.emplace(board);
    _tiles.resize(_size.x * _size.y);
    _elements.resize(_tiles.size());
    for (Cell cell : grid.All())
    {
        // A hole gets no square, and its entries stay empty, so TileAt finds nothing there.
        if (grid.IsHole(cell))
            continue;
        _tilePool->Take((cell.x + cell.y) % 2 == 0 ? "DarkSquare" : "LightSquare", PositionOf(cell));
        SetTile(cell, grid[cell]);
        SetElement(cell, grid.ElementAt(cell));
    }
}

// Layers of rounded squares, one on each cell, add up to a rim that follows any outline.
void BoardView::AddFrame(const Grid& grid)
{
    const kit::Box frame = kit::Box(GetObject()).Area("Frame");
    const auto addLayer = [&](Color color, float width, float drop) {
        for (Cell cell : grid.All())
            if (!grid.IsHole(cell))
                frame.Shape("Rim", color, width + 8)
                    .CenterOn(Align::Center, PositionOf(cell) - Vec2(0, drop), Vec2(CellSize + 2 * width))
                    ->SetRayTarget(false);
    };
    // The widest layer goes first and each narrower one covers its middle, leaving just an edge of
    // it in sight. Squares of neighbouring cells overlap, which hides the seams.
    addLayer(palette::Wood, FrameWidth, 6);
    addLayer(palette::Earth, FrameWidth - 4, 0);
    addLayer(palette::CreamLip, 3, 0);
}

Vec2 BoardView::PositionOf(Cell cell) const
{
    // Rows count downwards while y grows upwards, hence the negative height. On a board of 9 by 9,
    // cell (0, 0) lies at (-512, 512) and cell (4, 4) at the centre.
    return (Vec2(cell) - Vec2(_size - 1) / 2.f) * Vec2(CellSize, -CellSize);
}

std::optional<Cell> BoardView::TileAt(Vec2 screenPoint) const
{
    const std::optional<Vec2> point = Rect::Of(GetObject()).ScreenToLocal(screenPoint);
    if (!point)
        return std::nullopt;
    // The reverse of PositionOf, with half the full size so that borders fall between cells:
    // (-512, 512) gives 0.5 on both axes, thus cell (0, 0). Floor matters just outside the edge,
    // where -0.2 must become -1 and be refused; cutting off the fraction would give 0.
    const Cell cell(glm::floor(*point / Vec2(CellSize, -CellSize) + Vec2(_size) / 2.f));
    const bool isInside = cell.x >= 0 && cell.x < _size.x && cell.y >= 0 && cell.y < _size.y;
    return isInside && _tiles[cell.x + cell.y * _size.x] ? std::optional(cell) : std::nullopt;
}

void BoardView::SetTile(Cell cell, Tile tile)
{
    // The old tile goes back first; once its entry is overwritten, nothing here could return it
    // and it would stay on screen.
    if (TileIn(cell))
        ObjectPool::Return(*TileIn(cell));
    TileIn(cell) = tile ? &_tilePool->Take(NameOf(tile), PositionOf(cell)) : nullptr;
}

void BoardView::SetElement(Cell cell, ElementType element)
{
    Ref<Object>& shown = _elements[cell.x + cell.y * _size.x];
    if (shown)
        ObjectPool::Return(*shown);
    shown = element == ElementType::None ? nullptr : &_tilePool->Take(EnumName(element), PositionOf(cell));
}

void BoardView::Trigger(Cell cell, std::string_view trigger)
{
    if (TileIn(cell))
        TileIn(cell)->Require<Animator>().SetTrigger(trigger);
}

Tween BoardView::Slide(Swap swap)
{
    // The entries change places before anything moves, so from here on swap.to holds the dragged
    // tile. It is drawn on top, and its tween is the one returned. Both cells must hold a tile.
    std::swap(TileIn(swap.from), TileIn(swap.to));
    tween::MoveAnchored(*TileIn(swap.from), PositionOf(swap.from), swapDuration);
    return tween::MoveAnchored(TileIn(swap.to)->SetAsLastSibling(), PositionOf(swap.to), swapDuration);
}

Tween BoardView::SlideAndReturn(Swap swap)
{
    // The entries stay as they are, since the tiles come back. Two loops of 0.12 s make 0.24 s in
    // all.
    tween::MoveAnchored(*TileIn(swap.to), PositionOf(swap.from), swapDuration).SetLoops(2, Loop::BackAndForth);
    return tween::MoveAnchored(TileIn(swap.from)->SetAsLastSibling(), PositionOf(swap.to), swapDuration)
        .SetLoops(2, Loop::BackAndForth);
}

void BoardView::Play(const std::vector<BoardEvent>& events, int cascades)
{
    for (const BoardEvent& event : events)
        Play(event);

    // The pitch climbs by a sixth of an octave per cascade and stops at double: 0 gives 1, 3 gives
    // about 1.41, and 6 or more gives 2.
    const float pitch = std::exp2(static_cast<float>(std::min(cascades, 6)) / 6);
    for (const std::string& sound : std::exchange(_sounds, {}))
        PlaySound(sound, 1, sound == "CandyMatch" ? pitch : 1);
    if (const float jolt = std::exchange(_jolt, 0); jolt > 0)
        tween::ShakePosition(GetObject(), jolt, 0.35f, {.vibrato = 30});
    // A fall lasts gravity seconds whatever its distance, so one sound at that moment serves all
    // the tiles.
    if (std::exchange(_hasFallen, false))
        After(gravity, [] { PlaySound("CandyFalling"); });
}

void BoardView::Play(const BoardEvent& event)
{
    using enum BoardEvent::Kind;
    switch (event.kind)
    {
    case Spawned: return ShowSpawn(event.cell, event.tile);
    case Fell:
        // The entry is overwritten without returning what it held, so an earlier event must have
        // emptied this cell.
        TileIn(event.cell) = std::exchange(TileIn(event.from), {});
        _hasFallen = true;
        return ShowFall(event.cell);
    case Dropped:
        // The tile starts at the position of event.from, which is only used for arithmetic here
        // and need not be a cell of the arrays.
        TileIn(event.cell) = _tilePool->Take(NameOf(event.tile), PositionOf(event.from));
        return ShowFall(event.cell);
    case Exploded: _sounds.insert("CandyMatch"); return ShowExplosion(event.cell, event.tile);
    case Broken: _sounds.insert(NameOf(event.tile)); return ShowExplosion(event.cell, event.tile);
    case Collected: _sounds.insert("Collectable"); return ShowExplosion(event.cell, event.tile);
    case ElementHit: return ShowElementHit(event.cell, event.element);
    case HorizontalStripe: return ShowStripe("HorizontalStripe", event.cell, event.from);
    case VerticalStripe: return ShowStripe("VerticalStripe", event.cell, event.from);
    case Blast: return ShowBlast("Blast", event.cell, "CandyWrap");
    case ColorBurst: return ShowBlast("ColorBomb", event.cell, "ColorBomb");
    case ColorRay: return ShowRay(event.cell, event.from);
    }
}

void BoardView::ShowSpawn(Cell cell, Tile tile)
{
    // The tile has to be in place before the trigger, which goes to whatever the cell holds.
    SetTile(cell, tile);
    Trigger(cell, "Spawned");
    if (tile.kind != TileKind::Candy)
        ShowFx("Spawn", cell);
    if (tile.IsBlock(SpecialBlockType::Chocolate))
        _sounds.insert("ChocolateExpand");
}

void BoardView::ShowFall(Cell cell)
{
    Object& tile = *TileIn(cell);
    // A tile may be sent on before it has arrived, and two tweens would then pull it to different
    // places.
    tween::Kill(tile);
    tween::MoveAnchored(tile, PositionOf(cell), gravity).SetEase(Ease::InQuad).OnComplete([&tile] {
        tile.Require<Animator>().SetTrigger("Falling");
    });
}

void BoardView::ShowExplosion(Cell cell, Tile tile)
{
    SetTile(cell, {});
    if (tile.IsColorBomb())
        return ShowBlast("ColorBomb", cell, "ColorBomb");
    // A striped or wrapped candy bursts like the plain one of its colour, as the pool has no
    // effect under its own name.
    ShowFx(NameOf(tile.IsCandy() ? Tile::Of(tile.color) : tile), cell);
    if (tile.kind == TileKind::Wrapped)
        ShowBlast("Blast", cell, "CandyWrap");
    else if (tile.IsStriped())
        _sounds.insert("LineVerticalHorizontal");
}

void BoardView::ShowElementHit(Cell cell, ElementType element)
{
    const bool isSyrup = element == ElementType::Syrup1 || element == ElementType::Syrup2;
    // Double syrup becomes single and needs another hit; any other element is gone after one.
    SetElement(cell, element == ElementType::Syrup2 ? ElementType::Syrup1 : ElementType::None);
    ShowFx(EnumName(element), cell);
    _sounds.insert(isSyrup ? "Syrup" : EnumName(element));
}

void BoardView::ShowStripe(const std::string& effect, Cell cell, Cell from)
{
    // The effect runs outwards from the cell where the stripe began: four cells away it appears
    // after 0.088 s.
    After(glm::length(Vec2(cell - from)) * StripeSecondsPerCell, [this, effect, cell] { ShowFx(effect, cell); });
    _sounds.insert("LineVerticalHorizontal");
    // Keeps the stronger jolt of a blast in the same batch.
    _jolt = std::max(_jolt, 7.f);
}

void BoardView::ShowRay(Cell cell, Cell from)
{
    const Vec2 way = PositionOf(cell) - PositionOf(from);
    // The ray is centred halfway, as long as the distance and turned along it. From (0, 0) to
    // (128, 128) it lies at (64, 64), about 181 long, at 45 degrees.
    Object& ray = _fxPool->Take("Ray", PositionOf(from) + way / 2.f);
    Rect::Of(ray).SetSize(glm::length(way), 44);
    ray.SetLocalEuler({0, 0, glm::degrees(std::atan2(way.y, way.x))});
}

void BoardView::ShowBlast(const std::string& effect, Cell cell, std::string sound)
{
    ShowFx(effect, cell);
    _sounds.insert(std::move(sound));
    // No jolt set here is stronger, so it can replace any other.
    _jolt = 16;
}

void BoardView::ShowCompliment(ComplimentType type)
{
    const std::string name = std::array{"good", "super", "yummy"}[static_cast<int>(type)];
    Object& compliment = _fxPool->Take("Compliment", {0, CellSize});
    // The object may still carry the last compliment, so both sprite and text are set anew.
    compliment.GetInChildren<Image>()->SetSprite(kit::SpriteNamed("match3/compliment_" + name));
    compliment.GetInChildren<Label>()->SetText(Translate("dido_dur_aduziv_" + name));
    PlaySound("ComplimentText");
}

void BoardView::Celebrate()
{
    using namespace palette;
    for (int index = 0; index < std::ssize(_tiles); ++index)
        if (_tiles[index])
            tween::PunchScale(*_tiles[index], 0.35f, 0.4f, {.vibrato = 5})
                .SetDelay(0.035f * static_cast<float>(index % _size.x + index / _size.x));
    particles::PlayOnce(GetObject(), GetObject().Position(), particles::Confetti({Red, Gold, Sky, Green, Violet}));
}
} // namespace tov::match3
