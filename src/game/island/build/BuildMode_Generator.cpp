/*
 * Turns map records into tiles while it counts the copies of each item. BuildIsland loads the
 * player's map, sets the counts to zero and hands the records to BuildFromMapSnapshot, which can
 * also take records from elsewhere and then adds to the counts already there. Database writes are
 * gathered during the loop and awaited after it, and the tiles are configured last.
 */
#include "game/island/build/BuildMode_Generator.h"

#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/MapRecord.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/build/tile/DynTile_Morpher.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
// Counts one more copy of an item on the map, and notes what the player's records must learn from it.
void CountCopy(const std::string& id, std::vector<Task<>>& writes, Value::Map& ownedUpdates)
{
    const Ref<PlayerManager> player = PlayerManager::Instance();
    if (const PlayerCollectablePtr record = player->FindCollectable(id))
    {
        // With 2 owned, the third copy notes 3 and a fourth overwrites that with 4, so one update
        // per item carries the highest count.
        if (++record->NumberInMap > record->Owned)
            ownedUpdates[id + "/owned"] = record->NumberInMap;
        return;
    }
    // An item on the map without a record gets one that owns 1, and this copy is the one on the
    // map.
    if (const PlayerCollectablePtr record = player->CreateCollectable(id, 0, 1, false))
        record->NumberInMap = record->Owned;
    writes.push_back(player->CreateCollectablesInBdd(id, 0, 1));
}
} // namespace

Task<> BuildMode_Generator::Initialize()
{
    if (Tutorial_Manager::Instance())
        co_await BuildIsland();
    DB::Init("GENERATOR DONE");
}

Task<> BuildMode_Generator::BuildIsland()
{
    const Snapshot map = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "/maps");
    // The scene may have been closed during the wait for the map.
    if (IsDestroyed())
        co_return;
    // The records outlive the scene, and with them the counts of its last load.
    for (const PlayerCollectablePtr& record : PlayerManager::Instance()->PlayerCollectables)
        record->NumberInMap = 0;
    // These records come from the player's own map, so they are not written back to it.
    co_await BuildFromMapSnapshot(map, false);
}

Task<> BuildMode_Generator::BuildFromMapSnapshot(Snapshot mapDataSnapshot, bool shouldWriteOnPlayerMapNode)
{
    const Ref<BuildMode_TileSpawner> spawner = BuildMode_Manager::Instance()->TileSpawner();
    std::vector<Task<>> writes;
    Value::Map ownedUpdates;
    for (const Snapshot& entry : mapDataSnapshot.Children())
    {
        const Value& record = entry.GetValue();
        if (!record.Has(map_record::IdField))
            continue;
        const std::string id = record[map_record::IdField].AsText();
        // Tested before counting, so an unknown item changes neither the counts nor the database.
        if (!InventoryManager::Instance()->Find(id))
        {
            log::Error("The object {} doesnt exist in the inventory", id);
            continue;
        }
        CountCopy(id, writes, ownedUpdates);
        if (shouldWriteOnPlayerMapNode)
            writes.push_back(
                CloudDatabase::SetValueAsync(DatabaseNode::Player, map_record::PathOf(entry.Key()), record));
        Guard([&] { spawner->SpawnTileFromDataSnapshot(entry, shouldWriteOnPlayerMapNode); });
    }

    // The single writes, new collectables among them, finish before the owned counts go out
    // together.
    co_await WhenAll(std::move(writes));
    if (!ownedUpdates.empty())
        co_await CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "/inventory/collectables/", ownedUpdates);
    DB::Log("after");
    // A second pass, after the whole snapshot has been spawned. It covers all tiles in the
    // spawner's list, also those from before this call.
    for (const Ref<DynTile_Manager>& tile : spawner->TileDataList.Tiles())
        tile->Morpher()->ConfigureTile();
}
} // namespace tov
