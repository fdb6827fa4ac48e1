#include "game/island/build/tile/DynTile_Persistence.h"

#include "game/app/DB.h"
#include "game/app/data/CloudDatabase.h"
#include "game/island/build/MapRecord.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/player/PlayerManager.h"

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
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, PlayerCollectable::PathOf(id) + "/remain_count",
                                        record->RemainCount);
}
} // namespace

Task<> DynTile_Persistence::SaveTile()
{
    const bool isNew = _manager->State == State::wipbuild;
    if (_manager->Replacer()->Occupied || !(isNew || _manager->State == State::wipmodif))
        co_return;
    // The tile may be gone by the time its record is written.
    const CollectablePtr item = _manager->CollectableRef;
    co_await WriteRecord();
    if (isNew && !IsGroundItem(*item))
        co_await WriteRemainCount(item->ID);
}

// An update, so that an impact building's own child of the record stays. The ground that the tile hides goes in the
// same write, in case its own deletion was refused: the map never keeps two records on a cell.
Task<> DynTile_Persistence::WriteRecord()
{
    const DynTile_Manager& tile = *_manager;
    const Placement placement{tile.Cell(), tile.Elevator()->StoredHeight(), tile.Rotator()->CurrentRotation,
                              tile.Decorations()->Config()};
    _wasWritten = true;
    Value::Map changes{{tile.BDDKey + "/" + map_record::IdField, tile.CollectableId},
                       {tile.BDDKey + "/" + map_record::DataField, placement.ToText()}};
    for (std::string& key : HiddenRecords())
        changes.try_emplace(std::move(key), nullptr);
    return CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "/maps", std::move(changes));
}

std::vector<std::string> DynTile_Persistence::HiddenRecords() const
{
    std::set<std::string> keys;
    CollectHiddenRecords(_manager->BDDKey, keys);
    return {keys.begin(), keys.end()};
}

void DynTile_Persistence::CollectHiddenRecords(const std::string& ownKey, std::set<std::string>& keys) const
{
    for (const std::string& key : _groundRecordsReplaced)
        if (key != ownKey)
            keys.insert(key);
    for (const Ref<DynTile_Manager>& ground : _manager->Replacer()->ReplacedTiles)
        if (ground && ground->BDDKey != ownKey && keys.insert(ground->BDDKey).second)
            ground->Persistence()->CollectHiddenRecords(ownKey, keys);
}

void DynTile_Persistence::RemoveTileFromBackend()
{
    CloudDatabase::SetValueAsync(DatabaseNode::Player, map_record::PathOf(_manager->BDDKey), nullptr);
}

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
    if (GiveCopyBack() && _wasWritten)
        WriteRemainCount(_manager->CollectableId);
    if (_wasWritten)
        RemoveTileFromBackend();
}
} // namespace tov
