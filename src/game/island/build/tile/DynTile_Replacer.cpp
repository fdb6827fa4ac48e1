/*
 * Swaps an item with the ground under it and can undo the swap. TilePlacer reads the spawner's
 * registry to see what stands on the item's cells. If that is only ground, TakePlace hides it,
 * keeps it in ReplacedTiles and registers the item instead. That list is later either shown again
 * or destroyed, and is emptied both times. RemoveTile unregisters the item before the ground
 * returns to the same cells.
 */
#include "game/island/build/tile/DynTile_Replacer.h"

#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
void DynTile_Replacer::TilePlacer(bool playSound, bool forceMorpherRefresh)
{
    // Tiles whose MainTile is this item are skipped, so testing again in place does not make the
    // item its own obstacle. A cell with no registered tile adds nothing.
    std::vector<Ref<DynTile_Manager>> covered;
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        if (const auto other = Spawner().TileDataList.At(tile->Cell()); other && other->MainTile != _manager)
            covered.push_back(other);
    // True for an empty list, so an item over bare cells is not Occupied; one tile that is not
    // ground is enough to refuse the place.
    Occupied = !std::ranges::all_of(covered, [](const auto& tile) { return tile->IsGround(); });

    if (Occupied)
    {
        _manager->Materials()->SetAlertMaterial();
        _manager->Selector()->SetSelectorState("wrong");
        _manager->Morpher()->BaseShape();
        if (playSound)
            PlaySound("BadPlacement");
        return;
    }
    TakePlace(covered);
    if (playSound && IslandBuilder_SceneManager::Instance()->IsInitialized())
        PlaySound("GoodPlacement");
    if (forceMorpherRefresh)
        _manager->Morpher()->ReshapeSurroundings();
}

void DynTile_Replacer::TakePlace(const std::vector<Ref<DynTile_Manager>>& ground)
{
    TileRegistry& registry = Spawner().TileDataList;
    for (const Ref<DynTile_Manager>& tile : ground)
    {
        tile->GetObject().SetActive(false);
        registry.Remove(*tile);
        tile->Persistence()->RemoveTileFromBackend();
        ReplacedTiles.push_back(tile);
    }
    _manager->Materials()->SetNormalMaterial();
    _manager->Selector()->SetSelectorState("good");
    // The ground has left the registry by now, which matters because the item's tiles take the
    // same cells.
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        registry.Add(*tile);
}

void DynTile_Replacer::Unregister()
{
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        Spawner().TileDataList.Remove(*tile);
}

void DynTile_Replacer::DisplayHiddenTiles()
{
    for (const Ref<DynTile_Manager>& tile : UncoverHiddenTiles())
        tile->Persistence()->SaveReplacedTile();
}

std::vector<Ref<DynTile_Manager>> DynTile_Replacer::UncoverHiddenTiles()
{
    // Taking the list out leaves ReplacedTiles empty, so a second call finds nothing to restore.
    std::vector<Ref<DynTile_Manager>> ground = std::exchange(ReplacedTiles, {});
    for (const Ref<DynTile_Manager>& tile : ground)
    {
        tile->GetObject().SetActive(true);
        Spawner().TileDataList.Add(*tile);
        tile->Morpher()->ProceedWithProximity();
    }
    return ground;
}

void DynTile_Replacer::DestroyHiddenTiles()
{
    for (const Ref<DynTile_Manager>& tile : std::exchange(ReplacedTiles, {}))
        tile->GetObject().Destroy();
}

void DynTile_Replacer::RemoveTile()
{
    Unregister();
    // With HoldsCopy the cells stay bare. Otherwise the ground returns, and its records, deleted
    // in TakePlace, are written again.
    if (_manager->HoldsCopy)
        DestroyHiddenTiles();
    else
        DisplayHiddenTiles();
    _manager->Morpher()->ReshapeSurroundings();
    // The main tile's own object is not destroyed here.
    for (const Ref<DynTile_Manager>& tile : _manager->SubTiles)
        tile->GetObject().Destroy();
}

void DynTile_Replacer::ToggleVisibility(bool visible)
{
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        tile->Elevator()->ElevationController()->SetActive(visible);
    // Nothing was added or removed above, so the registry has to be told of the change before the
    // neighbours reshape.
    Spawner().TileDataList.MarkChanged();
    _manager->Morpher()->ReshapeSurroundings();
}

void DynTile_Replacer::HideSubtiles()
{
    for (const Ref<DynTile_Manager>& tile : _manager->SubTiles)
    {
        Spawner().TileDataList.Remove(*tile);
        tile->GetObject().SetActive(false);
    }
}
} // namespace tov
