#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
// Decides whether an item may stand where it is, and hides and restores the ground that it covers.
class DynTile_Replacer : public TilePart
{
public:
    using TilePart::TilePart;

    // The placement test. On a free place the item replaces the ground and is registered.
    void TilePlacer(bool playSound, bool forceMorpherRefresh);
    // Takes the item's cells out of the registry.
    void Unregister();
    // Shows the hidden ground again and writes its records.
    void DisplayHiddenTiles();
    // Shows the hidden ground again, leaving its records to be written by the caller. Yields that ground.
    std::vector<Ref<DynTile_Manager>> UncoverHiddenTiles();
    void DestroyHiddenTiles();
    // Clears the item's cells and destroys its sub-tiles. Water is left, unless the item was never really placed.
    void RemoveTile();

    // Hides or shows the item with its ground; the land round it closes its banks meanwhile.
    void ToggleVisibility(bool visible);
    void HideSubtiles();

    // The last test found another item here. Such a tile is neither registered nor saved.
    bool Occupied = false;
    // The ground hidden under the item.
    std::vector<Ref<DynTile_Manager>> ReplacedTiles;

private:
    void TakePlace(const std::vector<Ref<DynTile_Manager>>& ground);
};
} // namespace tov
