#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

#include <set>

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
    // For ground laid anew in place of ground whose records are `keys`: each of its writes deletes them.
    void ReplaceGroundRecords(std::vector<std::string> keys) { _groundRecordsReplaced = std::move(keys); }
    // The records that each write of the tile deletes: those of the ground that it hides, of the ground hidden under
    // that in turn, and of the ground that it was laid in place of.
    std::vector<std::string> HiddenRecords() const;
    void RemoveTileFromBackend();
    // The player's deletion: gives the copy back, deletes the record and shows the item in the tool bar, all once.
    void DeleteTile();
    // Takes back whatever placing a new item has changed so far.
    void UndoPlacement();

private:
    Task<> WriteRecord();
    void CollectHiddenRecords(const std::string& ownKey, std::set<std::string>& keys) const;
    // Yields whether a count has changed.
    bool GiveCopyBack();

    std::vector<std::string> _groundRecordsReplaced;
    bool _wasWritten = false;
    bool _wasDeleted = false;
};
} // namespace tov
