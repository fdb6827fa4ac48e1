#pragma once

#include "game/minigames/match3/board/ObjectPool.h"
#include "game/minigames/match3/rules/Board.h"

namespace tov::match3
{
// The side of a cell, before the board is scaled to its room.
inline constexpr float CellSize = 128;

// Pools by name.
class PoolSet
{
public:
    // Placed at that offset from the centre of its layer.
    Object& Take(const std::string& name, Vec2 position);

protected:
    void Add(Object& layer, const std::string& name, int initialSize, Template build);

private:
    std::map<std::string, ObjectPool> _pools;
};

// The tiles and elements, each under its own name, and the squares "DarkSquare" and "LightSquare". A tile's animator
// has the triggers "Pressed", "Unpressed", "Falling", "SuggestedMatch", "Reset" and "Spawned".
class TilePool : public PoolSet
{
public:
    // Adds its layers to the board, from back to front.
    explicit TilePool(Object& board);
};

// The effects, which go back by themselves. A plain candy, a block, an element and the colour bomb have one under their
// own name.
class FxPool : public PoolSet
{
public:
    explicit FxPool(Object& board);
};
} // namespace tov::match3
