#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/island/build/TileRegistry.h"
#include "game/player/catalogue/Collectable.h"

namespace tov
{
class Group;
namespace backend
{
class Snapshot;
}

// Creates and removes the island's tiles, and knows where each stands and which one is being edited.
class BuildMode_TileSpawner : public Component
{
public:
    static constexpr const char* PlainGroundId = "ge_age_Un_Terrain";
    // Places a new copy, which becomes the current tile: at `spawnPosition`, or else at `previousPos` or, when
    // `isAuto`, right beside it. Where another item stands there, it shows as occupied until the player drags it.
    Task<> Spawn(std::string collectableId, Vec3 previousPos, bool isAuto, std::optional<Vec3> spawnPosition = {});
    void SpawnTileFromDataSnapshot(const backend::Snapshot& record, bool shouldAnimate);
    // Plain ground whose writes delete `replacedRecords`, the records of the ground that it stands in for. Its record
    // is left for the caller to write. Null, with an error line, when the catalogue lacks plain ground.
    DynTile_Manager* SpawnBaseTile(Vec3 position, std::vector<std::string> replacedRecords = {});

    void SetWipModif();
    // Ends the edit: the current tile stays where it may stand, and otherwise goes back to where it came from. Then
    // every tile at rest whose last write was refused is written again.
    void Annulation();
    // Deletes the current tile.
    Task<> RemoveTile();

    Ref<DynTile_Manager> GetFirstTileWithId(std::string_view id) const;
    // The tiles of the 5 x 5 cells round a cell, its own included.
    std::vector<Ref<DynTile_Manager>> GetAdjacents(Int2 center) const;
    Ref<Object> Spawner() const { return _spawner; }

    Template _tileTemplate;
    Ref<Object> _spawner;
    Ref<Object> _alertPanel;
    Ref<Group> _alertPanel_CanvasGroup;
    Ref<DynTile_Manager> CurrentTile;
    TileRegistry TileDataList;

private:
    void OnLateUpdate() override;

    std::string NewKey();
    DynTile_Manager& CreateTile(const CollectablePtr& item, const std::string& key);
    void CreateSubTiles(DynTile_Manager& main);
    Vec3 KeepInZones(const DynTile_Manager& tile, Vec3 position);
    Task<> Discard(Ref<DynTile_Manager> tile);
    void SettleCurrentTile();
    void WriteRefusedAgain() const;
    void AnimateTileSpawn(DynTile_Manager& tile);
    Routine ShowAlert();

    std::int64_t _lastKey = 0;
    RoutineHandle _alert;
};
} // namespace tov
