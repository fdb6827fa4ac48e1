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
    // Ground shown or laid anew where the item stood when a drag began. Its records go in the item's next write, or in
    // the deletion of its record, so that the map never holds the item and that ground on one cell.
    void CarryGround(std::vector<Ref<DynTile_Manager>> ground);
    // A tile at rest whose last write was refused is written again, with the ground that it carries and the count of
    // the player's copies that its placement took.
    void WriteAgainIfRefused();
    void RemoveTileFromBackend();
    // The player's deletion: gives the copy back, deletes the record and shows the item in the tool bar, all once.
    void DeleteTile();
    // Takes back whatever placing a new item has changed so far.
    void UndoPlacement();

private:
    Task<> WriteRecord();
    // Then the count of the player's copies, while a new item's placement owes it.
    Task<> WriteRecordAndCount();
    // One write of the map, which carries `carried` along.
    Task<> Send(Value::Map changes, std::vector<Ref<DynTile_Manager>> carried);
    // Sets the records of `tiles`, then deletes what they hide: a record that one of them sets is not also deleted.
    static void AddRecords(Value::Map& changes, const std::vector<Ref<DynTile_Manager>>& tiles);
    // The carried ground that still lies on its cell; ground covered again meanwhile is hidden, not written.
    std::vector<Ref<DynTile_Manager>> CarriedGround();
    void CollectHiddenRecords(const std::string& ownKey, std::set<std::string>& keys) const;
    // Yields whether a count has changed.
    bool GiveCopyBack();

    std::vector<std::string> _groundRecordsReplaced;
    std::vector<Ref<DynTile_Manager>> _carriedGround;
    // Writes sent so far; only the outcome of the last one says whether the tile is saved.
    int _writes = 0;
    bool _isRefused = false;
    // The placement of a new item took one of the player's copies, and the server does not know yet.
    bool _owesCount = false;
    bool _wasWritten = false;
    bool _wasDeleted = false;
};
} // namespace tov
