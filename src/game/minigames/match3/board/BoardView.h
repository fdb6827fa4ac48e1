#pragma once

#include "engine/animation/Tween.h"
#include "game/kit/Kit.h"
#include "game/minigames/match3/board/BoardPools.h"

#include <set>

namespace tov::match3
{
// Shows a board, and gives motion and sound to what happens on it.
class BoardView : public Component
{
public:
    // The board is centred in the room, and scaled to fit it.
    static BoardView& AddTo(kit::Box room);

    void LayOut(const Grid& grid);
    // The matches sound higher with each cascade.
    void Play(const std::vector<BoardEvent>& events, int cascades);
    // These end when the dragged tile has arrived, or is back.
    Tween Slide(Swap swap);
    Tween SlideAndReturn(Swap swap);
    // Sets a trigger of the tile in that cell, if there is one.
    void Trigger(Cell cell, std::string_view trigger);
    void ShowCompliment(ComplimentType type);
    void Celebrate();

    // Nothing where no tile lies.
    std::optional<Cell> TileAt(Vec2 screenPoint) const;
    Vec3 WorldPositionOf(Cell cell) const { return GetObject().ToWorld(Vec3(PositionOf(cell), 0)); }

    // In seconds.
    float gravity = 0.24f;
    float swapDuration = 0.12f;

private:
    void AddFrame(const Grid& grid);
    Vec2 PositionOf(Cell cell) const;
    Ref<Object>& TileIn(Cell cell) { return _tiles[cell.x + cell.y * _size.x]; }
    void SetTile(Cell cell, Tile tile);
    void SetElement(Cell cell, ElementType element);

    void Play(const BoardEvent& event);
    void ShowSpawn(Cell cell, Tile tile);
    void ShowFall(Cell cell);
    void ShowExplosion(Cell cell, Tile tile);
    void ShowElementHit(Cell cell, ElementType element);
    void ShowStripe(const std::string& effect, Cell cell, Cell from);
    void ShowRay(Cell cell, Cell from);
    void ShowBlast(const std::string& effect, Cell cell, std::string sound);
    Object& ShowFx(const std::string& effect, Cell cell) { return _fxPool->Take(effect, PositionOf(cell)); }

    Int2 _size{};
    std::optional<TilePool> _tilePool;
    std::optional<FxPool> _fxPool;
    // One entry for each cell.
    std::vector<Ref<Object>> _tiles;
    std::vector<Ref<Object>> _elements;
    // What the events being played have asked for: each is heard once, however many tiles it stands for.
    std::set<std::string> _sounds;
    float _jolt = 0;
    bool _hasFallen = false;
};
} // namespace tov::match3
