/*
 * Sends a tile's record, its deletion and the player's remaining copies to the database. Saving
 * gathers the tile, the ground it carries and the records it hides into one update, and only then
 * writes the count that a new item owes. Send notes whether the latest write was refused, which
 * WriteAgainIfRefused uses to repeat it. Deleting and undoing give the copy back locally first,
 * then write the count where needed and remove the record.
 */
#include "game/island/build/tile/DynTile_Persistence.h"

#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/MapRecord.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
using State = DynTile_Manager::StateEnum;

Task<> WriteRemainCount(const std::string& id)
{
    const PlayerCollectablePtr record = PlayerManager::Instance()->FindCollectable(id);
    if (!record)
        return Task<>::Failed(std::runtime_error("The player has no record of " + id));
    // Sends the count itself, not a difference, so writing it again after a failure does no harm.
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, PlayerCollectable::PathOf(id) + "/remain_count",
                                        record->RemainCount);
}
} // namespace

Task<> DynTile_Persistence::SaveTile()
{
    const bool isNew = _manager->State == State::wipbuild;
    if (_manager->Replacer()->Occupied || !(isNew || _manager->State == State::wipmodif))
        co_return;
    // Ground takes no copy, so only a new item owes a count. The debt is noted before the write,
    // and so survives a refusal.
    if (isNew && !IsGroundItem(*_manager->CollectableRef))
        _owesCount = true;
    co_await WriteRecordAndCount();
}

Task<> DynTile_Persistence::WriteRecordAndCount()
{
    // The tile may be gone by the time its record is written.
    const std::string id = _manager->CollectableId;
    co_await WriteRecord();
    if (!_owesCount)
        co_return;
    co_await WriteRemainCount(id);
    // Reached only when both writes went through; a refusal leaves the count owed.
    _owesCount = false;
}

// An update, so that an impact building's own child of the record stays. The ground that the tile hides goes in the
// same write, in case its own deletion was refused, and so does the ground that it carries: the map never keeps two
// records on a cell.
Task<> DynTile_Persistence::WriteRecord()
{
    std::vector<Ref<DynTile_Manager>> tiles = CarriedGround();
    tiles.push_back(_manager);
    Value::Map changes;
    AddRecords(changes, tiles);
    // Set on sending, not on success, so that UndoPlacement also removes a record whose write is
    // still under way.
    _wasWritten = true;
    // Takes off the tile itself, which was added last; what is left is the carried ground that
    // Send may forget on success.
    tiles.pop_back();
    return Send(std::move(changes), std::move(tiles));
}

Task<> DynTile_Persistence::Send(Value::Map changes, std::vector<Ref<DynTile_Manager>> carried)
{
    const int write = ++_writes;
    const Task<> sent = CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "/maps", std::move(changes));
    const bool isWritten = bool(co_await sent.Settled());
    // An older write that ends late must not overrule a newer one: if write 1 is refused after
    // write 2 was sent, 1 differs from 2 and the flag stays as it is.
    if (write == _writes)
        _isRefused = !isWritten;
    // Ground leaves the list only once its record is written; after a refusal it goes into the
    // next write.
    if (isWritten)
        std::erase_if(_carriedGround, [&carried](const Ref<DynTile_Manager>& tile) {
            return std::ranges::find(carried, tile) != carried.end();
        });
    // A refusal still fails the write for its caller.
    co_await sent;
}

void DynTile_Persistence::AddRecords(Value::Map& changes, const std::vector<Ref<DynTile_Manager>>& tiles)
{
    for (const Ref<DynTile_Manager>& tile : tiles)
    {
        const Placement placement{tile->Cell(), tile->Elevator()->StoredHeight(), tile->Rotator()->CurrentRotation,
                                  tile->Decorations()->Config()};
        // A deletion of the whole record must not stand beside the setting of its fields in one
        // update, so an earlier entry for it goes.
        changes.erase(tile->BDDKey);
        changes.insert_or_assign(tile->BDDKey + "/" + map_record::IdField, tile->CollectableId);
        changes.insert_or_assign(tile->BDDKey + "/" + map_record::DataField, placement.ToText());
    }
    // A second pass, because every record being set must be known before any is deleted. If one
    // tile hides a record that another sets, the record stays.
    for (const Ref<DynTile_Manager>& tile : tiles)
        for (std::string& key : tile->Persistence()->HiddenRecords())
            if (!changes.contains(key + "/" + map_record::IdField))
                changes.try_emplace(std::move(key), nullptr);
}

void DynTile_Persistence::CarryGround(std::vector<Ref<DynTile_Manager>> ground)
{
    _carriedGround.insert(_carriedGround.end(), ground.begin(), ground.end());
}

std::vector<Ref<DynTile_Manager>> DynTile_Persistence::CarriedGround()
{
    const TileRegistry& registry = Spawner().TileDataList;
    // The test for a tile that is gone comes first, as its cell is then out of reach. What is
    // dropped here is forgotten for good, not just for this write.
    std::erase_if(_carriedGround,
                  [&registry](const Ref<DynTile_Manager>& tile) { return !tile || registry.At(tile->Cell()) != tile; });
    return _carriedGround;
}

void DynTile_Persistence::WriteAgainIfRefused()
{
    if ((_isRefused || _owesCount) && _manager->State == State::placed && !_manager->Replacer()->Occupied)
        WriteRecordAndCount();
}

std::vector<std::string> DynTile_Persistence::HiddenRecords() const
{
    std::set<std::string> keys;
    CollectHiddenRecords(_manager->BDDKey, keys);
    return {keys.begin(), keys.end()};
}

void DynTile_Persistence::CollectHiddenRecords(const std::string& ownKey, std::set<std::string>& keys) const
{
    // The key of the tile being written is passed down unchanged, so no depth of the search can
    // list it for deletion.
    for (const std::string& key : _groundRecordsReplaced)
        if (key != ownKey)
            keys.insert(key);
    // If the item hides ground A, and A hides ground B, both keys are gathered. A key met before
    // is not followed again, which also ends any loop.
    for (const Ref<DynTile_Manager>& ground : _manager->Replacer()->ReplacedTiles)
        if (ground && ground->BDDKey != ownKey && keys.insert(ground->BDDKey).second)
            ground->Persistence()->CollectHiddenRecords(ownKey, keys);
}

void DynTile_Persistence::RemoveTileFromBackend()
{
    std::vector<Ref<DynTile_Manager>> carried = CarriedGround();
    if (carried.empty())
    {
        CloudDatabase::SetValueAsync(DatabaseNode::Player, map_record::PathOf(_manager->BDDKey), nullptr);
        return;
    }
    // Deletion and carried ground share one update, so the cell is not left without a record
    // between two writes.
    Value::Map changes{{_manager->BDDKey, nullptr}};
    AddRecords(changes, carried);
    Send(std::move(changes), std::move(carried));
}

// Raises only the local count; the caller writes it. Nothing here notes that the copy was
// returned, so each call adds one, and DeleteTile guards itself with _wasDeleted.
bool DynTile_Persistence::GiveCopyBack()
{
    const PlayerCollectablePtr record = PlayerManager::Instance()->FindCollectable(_manager->CollectableId);
    if (!record)
        log::Error("Collectable on map is not is the inventory of the player");
    if (!record || !_manager->HoldsCopy || _manager->IsGround())
        return false;
    ++record->RemainCount;
    return true;
}

void DynTile_Persistence::DeleteTile()
{
    if (std::exchange(_wasDeleted, true))
        return;
    DB::Log("delete", _manager->CollectableId);
    if (GiveCopyBack())
        WriteRemainCount(_manager->CollectableId);
    RemoveTileFromBackend();
    ToolBar().OpenToolBarAnimation(_manager->CollectableId);
}

void DynTile_Persistence::UndoPlacement()
{
    // GiveCopyBack must stand first, so that the copy returns locally even if nothing was sent.
    // The database needs the count only if the placement was written.
    if (GiveCopyBack() && _wasWritten)
        WriteRemainCount(_manager->CollectableId);
    // Even an item that was never written may carry ground, whose records are sent along with the
    // removal.
    if (_wasWritten || !CarriedGround().empty())
        RemoveTileFromBackend();
}
} // namespace tov
