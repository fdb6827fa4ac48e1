/*
 * Turns taps on buttons, inventory cards and tiles into ordered calls on the grid, inventory, tool
 * bar and tile spawner, all reached through BuildMode_Manager. The two ways into an edit from
 * outside go through Enter, which raises the build mode's event. Leaving goes through
 * HandleClicOnCloseBuildMode, which also ends the edit of the spawner's current tile. The same on
 * and off events drive the tutorial's delayed auto-complete button, so its timing follows the mode
 * and not a particular tap.
 */
#include "game/island/build/BuildMode_Interactions.h"

#include "engine/render/Camera.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/island/build/BuildMode_Grid.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/build/tile/DynTile_Persistence.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/DB.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/build/TutorialBuildHandController.h"

namespace tov
{
namespace
{
constexpr float AutoCompleteDelay = 10;

BuildMode_Manager& Build()
{
    return *BuildMode_Manager::Instance();
}

bool IsImpactLevelingUp()
{
    return Impacts_Manager::Instance()->IsLevelingUp();
}
} // namespace

Vec3 DropCellAt(Vec2 viewportPoint)
{
    // The ray through the viewport point is cut with a default plane, and the hit is moved 2
    // towards negative x before its cell is taken: a hit at x = 7 gives the cell of x = 5. A ray
    // that misses the plane gives the origin.
    const Camera* camera = Camera::Main();
    if (!camera)
        return {};
    const Ray ray = camera->ViewportRay(viewportPoint);
    const std::optional<float> distance = Plane{}.Cast(ray);
    return distance ? PositionOf(CellAt(ray.At(*distance) - Vec3(2, 0, 0))) : Vec3(0);
}

void BuildMode_Interactions::Initialize()
{
    _closeInventory_Button->Clicked.Add(*this, &BuildMode_Interactions::HandleClicOnCloseInventory);
    _openBuildMode_Button->Clicked.Add(*this, &BuildMode_Interactions::HandleClicOnOpenBuildMode);
    _closeBuildMode_Button->Clicked.Add(*this, &BuildMode_Interactions::HandleClicOnCloseBuildMode);
    _closeToolbar_Button->Clicked.Add(*this, &BuildMode_Interactions::HandleClicOnCloseToolBar);
    _editMode_OpenInventory_Button->Clicked.Add(*this, &BuildMode_Interactions::HandleClicOnInventoryInEditMode);
    _tutorialAutoCompleteButton->Clicked.Add(*this, &BuildMode_Interactions::CompleteTutorial);
}

void BuildMode_Interactions::OnEnable()
{
    // The events are static members of the manager, so listening does not depend on its instance
    // existing yet.
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOn, &BuildMode_Interactions::HandleBuildModeOn);
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOff, &BuildMode_Interactions::HideAutoComplete);
}

void BuildMode_Interactions::HandleBuildModeOn()
{
    if (Tutorial_Manager::IsFlowRunning())
        After(AutoCompleteDelay, &BuildMode_Interactions::ShowAutoCompleteButton);
    else
        HideAutoComplete();
}

void BuildMode_Interactions::ShowAutoCompleteButton()
{
    // Drops a call that is still waiting, so that a direct call does not leave a second chain of
    // retries behind it.
    CancelCalls();
    // The button finishes the placement that the tutorial's hand shows; before the hand, it would have nothing to do.
    if (!World::Get().Find<TutorialBuildHandController>())
    {
        // Looks again after 1 for as long as the tutorial runs; once the flow ends, the retries
        // end with it.
        if (Tutorial_Manager::IsFlowRunning())
            After(1, &BuildMode_Interactions::ShowAutoCompleteButton);
        return;
    }
    _tutorialAutoCompleteButton->GetObject().SetActive(true);
}

void BuildMode_Interactions::HideAutoComplete()
{
    // Without this, a delayed call could bring the button up after the build mode has closed.
    CancelCalls();
    _tutorialAutoCompleteButton->GetObject().SetActive(false);
}

void BuildMode_Interactions::CompleteTutorial()
{
    HideAutoComplete();
    if (auto* hand = World::Get().Find<TutorialBuildHandController>())
        hand->AutoComplete();
    else
        log::Warning("There is no tutorial hand whose placement could be completed");
}

void BuildMode_Interactions::Enter(bool displayEditModeIndications)
{
    Build().Grid()->ShowGrid(displayEditModeIndications);
    MainUI->SetActive(false);
    // Comes last because it raises OnBuildModeOn, whose listeners then find the grid shown and the
    // main UI hidden. Entering again while the mode is on raises the event again, and so starts
    // the tutorial's delay anew.
    Build().SetBuildMode(true);
}

void BuildMode_Interactions::HandleClicOnOpenBuildMode()
{
    if (IsImpactLevelingUp())
        return;
    Enter(true);
    App_Broadcast::Broadcast(BroadcastType::onBuildModeOpened);
}

void BuildMode_Interactions::HandleClicOnCloseBuildMode()
{
    const Ref<BuildMode_TileSpawner> spawner = Build().TileSpawner();
    MainUI->SetActive(true);
    Build().SetBuildMode(false);
    Build().ToolBar()->CloseToolBarAnimation();
    spawner->Annulation();
    // Only a tile whose removal is still under way outlasts the cancel.
    if (spawner->CurrentTile)
        spawner->CurrentTile->Persistence()->DeleteTile();
    Impact_SpawnedListDisplay::Instance()->NextCollectable(0);
    Build().Grid()->HideGrid();
    App_Broadcast::Broadcast(BroadcastType::onBuildModeClosed);
}

void BuildMode_Interactions::HandleClicOnOpenInventory()
{
    if (IsImpactLevelingUp())
        return;
    App_Broadcast::Broadcast(BroadcastType::onInventoryOpened);
    // This path leaves the build mode's flag as it is; it only hides the edit indications and, at
    // the end, closes the current edit.
    Build().Grid()->DisplayEditModeIndications(false);
    OnInventoryOpened.Raise();
    Build().Inventory()->OpenInventory();
    Build().ToolBar()->CloseToolBarAnimation();
    Build().TileSpawner()->Annulation();
}

void BuildMode_Interactions::HandleClicOnCloseInventory()
{
    Build().Inventory()->CloseInventory();
    App_Broadcast::Broadcast(BroadcastType::onInventoryClosed);
}

void BuildMode_Interactions::HandleClicOnCloseToolBar()
{
    Build().ToolBar()->CloseToolBarAnimation();
    // Settles the tile before the call below raises OnBuildModeOff. The second Annulation made
    // there then finds no current tile to settle, and only goes over the refused writes.
    Build().TileSpawner()->Annulation();
    HandleClicOnCloseBuildMode();
}

void BuildMode_Interactions::HandleClicOnInventoryInEditMode()
{
    // While an impact building is levelling up, only this half takes effect: the mode closes, and
    // the inventory then refuses to open.
    HandleClicOnCloseBuildMode();
    HandleClicOnOpenInventory();
}

void BuildMode_Interactions::HandleClicOnCollectable(const std::string& collectableId,
                                                     std::optional<Vec3> spawnPosition)
{
    Enter(false);
    Build().Inventory()->CloseInventory();
    // A second card can be tapped while the inventory slides away; the first item must not be left half placed.
    Build().TileSpawner()->Annulation();
    // The point is in the middle of the viewport's width. With `isAuto` false the item is aimed at
    // the drop cell itself, unless `spawnPosition` overrides it. The task is not awaited, so the
    // tool bar opens without waiting for an impact building to be ready.
    Build().TileSpawner()->Spawn(collectableId, DropCellAt({0.5f, 0.33f}), false, spawnPosition);
    Build().ToolBar()->OpenToolBarAnimation(collectableId);
    LogAnalytics("ObjectBuildMode",
                 {{AnalyticsParameters::Type, collectableId}, {AnalyticsParameters::Action, "placed"}});
}

void BuildMode_Interactions::HandleClicOnTile(DynTile_Manager& tile)
{
    const Ref<BuildMode_TileSpawner> spawner = Build().TileSpawner();
    Build().Grid()->DisplayEditModeIndications(false);
    DB::Log("SELECTTEST HandleClicOnTile1");
    // Starting the edit again would take the tile's present place as its new start, and would turn
    // a new item from wipbuild into wipmodif. On an occupied cell, a cancel would then send it
    // back to that start and not to the stock.
    if (spawner->CurrentTile.Get() == &tile)
        return;
    DB::Log("SELECTTEST HandleClicOnTile2");
    Build().Inventory()->CloseInventory();
    // Has to be set before SetWipModif, which works on the current tile and does nothing without
    // one.
    spawner->CurrentTile = tile;
    spawner->SetWipModif();
    Build().ToolBar()->OpenToolBarAnimation(tile.CollectableId);
    PlaySound("PlaceObject");
}
} // namespace tov
