/*
 * Holds the player's item records and keeps them matched with the stored ones. Records enter
 * through AddRecord, which fills both the list and the dictionary with the same shared object.
 * Grants and corrections change the object in memory first and then write its new counts, while
 * changes that arrive from the database are copied onto the same object. At start-up the ground
 * stocks are topped up and the single avatar tile is checked, the latter once more when the island
 * is ready.
 */
#include "game/player/PlayerManager.h"

#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// Ground never runs out: a stock that has fallen to the threshold is filled up at the next start.
constexpr int TerrainThreshold = 500;
constexpr int TerrainStock = 1000;
constexpr int TerrainOwnedAfterTopUp = 1500;

bool IsInCatalogue(const std::string& id, std::string_view errorLine)
{
    const bool known = InventoryManager::Instance()->Find(id) != nullptr;
    if (!known)
        log::Error("{}{}", errorLine, id);
    return known;
}

// NumberInMap is left alone, since the database has no count for it.
void CopyCounts(const Value& stored, PlayerCollectable& record)
{
    record.CollectedCount = stored["collected_count"].AsInt();
    record.BoughtCount = stored["bought_count"].AsInt();
    record.RemainCount = stored["remain_count"].AsInt();
    record.Owned = stored["owned"].AsInt();
}

Task<> UpdateRecord(const std::string& id, Value::Map fields)
{
    return CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, PlayerCollectable::PathOf(id), std::move(fields));
}
} // namespace

// The lookup uses the member ID, because the parameter has been moved from by then. This relies on
// ID being declared before CollectableRef.
PlayerCollectable::PlayerCollectable(std::string id, int collectedCount, int boughtCount, int remainCount, int owned)
    : ID(std::move(id)), CollectedCount(collectedCount), BoughtCount(boughtCount), RemainCount(remainCount),
      Owned(owned), CollectableRef(InventoryManager::Instance()->Find(ID))
{
}

Task<> PlayerManager::LoadCollectables(Snapshot records)
{
    // The catalogue is not asked here, so a stored record is kept even when its item is no longer
    // there.
    for (const auto& [id, stored] : records.GetValue().Children())
        CopyCounts(stored, *AddRecord({id, 0, 0, 0, 0}));

    // Must follow the loop: before it, each terrain would seem to be missing and be given a new
    // stock. The returned task covers these writes only, not the tile's.
    const Task<> topUps = WhenAll(
        {TopUpTerrain("ge_age_Un_Terrain"), TopUpTerrain("nc_ase_Un_Terrain"), TopUpTerrain("es_ase_Un_Terrain")});
    CheckAndCreateCollectableCharacterTileIfNull();
    return topUps;
}

PlayerCollectablePtr PlayerManager::AddRecord(PlayerCollectable record)
{
    // A held record is overwritten in place, so pointers handed out earlier stay valid and the
    // list gets no second entry. NumberInMap is overwritten too, and starts again from 0.
    PlayerCollectablePtr& held = PlayerCollectablesDictionnary[record.ID];
    if (held)
        *held = std::move(record);
    else
        held = PlayerCollectables.emplace_back(std::make_shared<PlayerCollectable>(std::move(record)));
    return held;
}

Task<> PlayerManager::TopUpTerrain(const std::string& id)
{
    PlayerCollectablePtr terrain = FindCollectable(id);
    log::Info("Target Un terrain {}", terrain ? "NOT NULL" : "NULL");
    if (!terrain)
    {
        // Not stored by this call, because the update at the end writes the complete record. Null
        // here means that the catalogue lacks the terrain.
        terrain = CreateCollectable(id, TerrainStock, TerrainStock, false);
        if (!terrain)
            return Task<>::Done();
    }
    else if (terrain->RemainCount > TerrainThreshold && terrain->Owned > TerrainThreshold)
        return Task<>::Done();

    // Each count is judged by itself. With 400 to place and 2000 owned, only the first changes, to
    // 1000; with 500 and 500, they become 1000 and 1500. A terrain just created has 1000 of both
    // and passes unchanged.
    if (terrain->RemainCount <= TerrainThreshold)
        terrain->RemainCount = TerrainStock;
    if (terrain->Owned <= TerrainThreshold)
        terrain->Owned = TerrainOwnedAfterTopUp;
    return UpdateRecord(id, {{"bought_count", terrain->BoughtCount},
                             {"collected_count", terrain->CollectedCount},
                             {"id", id},
                             {"owned", terrain->Owned},
                             {"remain_count", terrain->RemainCount}});
}

PlayerCollectablePtr PlayerManager::FindCollectable(std::string_view id) const
{
    const auto found = PlayerCollectablesDictionnary.find(id);
    return found == PlayerCollectablesDictionnary.end() ? nullptr : found->second;
}

PlayerCollectablePtr PlayerManager::CreateCollectable(const std::string& id, int remainCount, int owned,
                                                      bool shouldCreateInBdd)
{
    if (!IsInCatalogue(
            id, "Impossible to create the collectable cause it doesnt exist in inventory collectable object ID :"))
        return nullptr;
    const PlayerCollectablePtr record = AddRecord({id, 0, 0, remainCount, owned});
    // What is owned but not left to place must stand on the island: 5 owned with 2 remaining gives
    // 3.
    record->NumberInMap = owned - remainCount;
    // Not awaited: the caller gets the record while the write is still under way.
    if (shouldCreateInBdd)
        CreateCollectablesInBdd(id, remainCount, owned);
    return record;
}

Task<> PlayerManager::CreateCollectablesInBdd(std::string id, int remainCount, int owned)
{
    if (!IsInCatalogue(
            id, "Impossible to unlock the collectable cause it doesnt exist in inventory callectable object ID :"))
        co_return;
    co_await CloudDatabase::SetValueAsync(
        DatabaseNode::Player, PlayerCollectable::PathOf(id),
        Value::Map{{"collected_count", 0}, {"bought_count", 0}, {"remain_count", remainCount}, {"owned", owned}});
}

Task<> PlayerManager::CheckCollectableAndCreateOrUpdate(std::string id, int newRemain, int newOwned, int ownedIncrement,
                                                        int remainIncrement, bool shouldCreateInBdd)
{
    if (!IsInCatalogue(
            id, "Impossible to create the collectable cause it doesnt exist in inventory callectable object ID :"))
        co_return;
    // A held record grows by the increments, while a missing one starts with the new counts. With
    // 3 owned, 1 to place and increments of 1, it ends at 4 and 2. The flag matters only for a
    // missing record; a held one is written either way.
    if (const PlayerCollectablePtr record = FindCollectable(id))
    {
        record->Owned += ownedIncrement;
        record->RemainCount += remainIncrement;
        UpdateRecord(id, {{"owned", record->Owned}, {"remain_count", record->RemainCount}});
    }
    else
        CreateCollectable(id, newRemain, newOwned, shouldCreateInBdd);
}

void PlayerManager::GrantCollectableIn(Value::Map& write, const std::string& id)
{
    if (!IsInCatalogue(id, "Impossible to grant the collectable cause it doesnt exist in inventory collectable ID :"))
        return;
    const std::string path = PlayerCollectable::PathOf(id);
    const PlayerCollectablePtr record = FindCollectable(id);
    if (!record)
    {
        // Not stored here, because the caller's write carries the record.
        CreateCollectable(id, 1, 1, false);
        write[path] = Value::Map{{"collected_count", 0}, {"bought_count", 0}, {"remain_count", 1}, {"owned", 1}};
        return;
    }
    ++record->Owned;
    ++record->RemainCount;
    // Granted twice in one write, a new record is written whole.
    if (const auto whole = write.find(path); whole != write.end())
    {
        // Here the path already holds the whole record, so the counts are changed inside it and
        // not added as separate paths below it. A new item granted twice ends with 2 owned and 2
        // remaining in that one entry.
        whole->second.Set("owned", record->Owned);
        whole->second.Set("remain_count", record->RemainCount);
        return;
    }
    // Only these two paths are written, which leaves the bought and collected counts out of it.
    write[path + "/owned"] = record->Owned;
    write[path + "/remain_count"] = record->RemainCount;
}

void PlayerManager::HandleCollectableChanged(const Snapshot& stored)
{
    const Value& counts = stored.GetValue();
    PlayerCollectablePtr record = FindCollectable(stored.Key());
    // The data has just come from the database, so creating the record must not write it back. The
    // result is null when the catalogue does not know the item.
    if (!record)
        record = CreateCollectable(stored.Key(), counts["remain_count"].AsInt(), counts["owned"].AsInt(), false);
    if (record)
        CopyCounts(counts, *record);
}

void PlayerManager::CheckAndCreateCollectableCharacterTileIfNull()
{
    PlayerCollectablePtr tile = FindCollectable(CharacterTileId);
    if (!tile)
        tile = CreateCollectable(CharacterTileId, 1, 1, true);
    if (!tile)
        return;
    // There may be only one avatar tile, so a higher stored count is brought back to 1.
    if (tile->Owned > 1)
    {
        tile->Owned = 1;
        UpdateRecord(CharacterTileId, {{"owned", 1}});
    }
    // Whether the tile stands on the island is not settled yet, so the count is kept and compared
    // once the island is ready.
    _remainCountCharacterTile = tile->RemainCount;
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &PlayerManager::CheckRemainCountCharacterTile);
    // If the user is deleted before the island is ready, the pending check is dropped with the
    // account.
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(
        *this, [this] { IslandBuilder_SceneManager::OnInitDone.Remove(*this); });
}

void PlayerManager::CheckRemainCountCharacterTile()
{
    // The check runs once for each load, so it takes itself off the event first.
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
    const PlayerCollectablePtr tile = FindCollectable(CharacterTileId);
    // There is one tile, on the island or in the inventory. A new player's already stands on the starting island.
    const int inStock = _isCharacterTileDeploy ? 0 : 1;
    // Nothing is written when the count already fits. A tile on the island with a stored count of
    // 1 is corrected to 0, and one that is not there with 0 is corrected to 1.
    if (!tile || _remainCountCharacterTile == inStock)
        return;
    tile->RemainCount = inStock;
    _remainCountCharacterTile = inStock;
    UpdateRecord(CharacterTileId, {{"remain_count", inStock}});
}
} // namespace tov
