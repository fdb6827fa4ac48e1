/*
 * Keeps a map from cells to tiles, where a later tile on the same cell takes over the entry, and
 * raises the version with each entry added or removed.
 */
#include "game/island/build/TileRegistry.h"

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
Ref<DynTile_Manager> TileRegistry::At(Int2 cell) const
{
    const auto entry = _tiles.find(cell);
    return entry == _tiles.end() ? nullptr : entry->second;
}

void TileRegistry::Add(DynTile_Manager& tile)
{
    _tiles[tile.Cell()] = tile;
    MarkChanged();
}

void TileRegistry::Remove(const DynTile_Manager& tile)
{
    if (At(tile.Cell()).Get() != &tile)
        return;
    _tiles.erase(tile.Cell());
    MarkChanged();
}

std::vector<Ref<DynTile_Manager>> TileRegistry::Tiles() const
{
    std::vector<Ref<DynTile_Manager>> tiles;
    tiles.reserve(_tiles.size());
    // An entry with an empty reference is skipped, so the list can be shorter than Size().
    for (const auto& [cell, tile] : _tiles)
        if (tile)
            tiles.push_back(tile);
    return tiles;
}
} // namespace tov
