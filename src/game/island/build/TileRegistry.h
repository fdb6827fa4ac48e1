#pragma once

#include "core/Math.h"
#include "core/Ref.h"

#include <unordered_map>
#include <vector>

namespace tov
{
class DynTile_Manager;

// A cell is a whole (x, z) of the world; its y holds the z.
inline Int2 CellAt(Vec3 position)
{
    return {RoundToInt(position.x), RoundToInt(position.z)};
}
inline Vec3 PositionOf(Int2 cell)
{
    return {cell.x, 0, cell.y};
}

// Which tile stands on which cell.
class TileRegistry
{
public:
    // Empty for open water.
    Ref<DynTile_Manager> At(Int2 cell) const;
    // Both go by the tile's present cell. Removing leaves another tile's entry there alone.
    void Add(DynTile_Manager& tile);
    void Remove(const DynTile_Manager& tile);

    std::vector<Ref<DynTile_Manager>> Tiles() const;
    std::size_t Size() const { return _tiles.size(); }
    // Differs after every change to the land, for what is derived from it.
    int Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    struct CellHash
    {
        std::size_t operator()(Int2 cell) const { return std::size_t(cell.x) * 92'821 + std::size_t(cell.y); }
    };

    std::unordered_map<Int2, Ref<DynTile_Manager>, CellHash> _tiles;
    int _version = 0;
};
} // namespace tov
