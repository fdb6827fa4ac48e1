#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
// Writes and deletes a tile's map record, and keeps the count of the player's copies in step with it.
class DynTile_Persistence : public TilePart
{
public:
    using TilePart::TilePart;

    // Only a tile that is being placed or edited, and stands on a free place, is written.
    Task<> SaveTile();
    // For ground that an item has left or covered.
    void SaveReplacedTile() { WriteRecord(); }
    void RemoveTileFromBackend();
    // The player's deletion: gives the copy back, deletes the record and shows the item in the tool bar, all once.
    void DeleteTile();
    // Takes back whatever placing a new item has changed so far.
    void UndoPlacement();

private:
    Task<> WriteRecord();
    // Yields whether a count has changed.
    bool GiveCopyBack();

    bool _wasWritten = false;
    bool _wasDeleted = false;
};
} // namespace tov
