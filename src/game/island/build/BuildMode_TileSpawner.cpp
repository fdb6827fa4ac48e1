/*
 * Builds tiles from three sources: an item the player places, a stored record, and plain ground.
 * All three share CreateTile and then initialize, position and fill the tile, but only a player's
 * item becomes CurrentTile and enters an edit. Annulation ends that edit by the rules in
 * placement, while RemoveTile deletes the tile. Both ways out mark a departing tile as Removing,
 * and the code that resumes after a wait or settles the current tile relies on that state to leave
 * it alone.
 */
#include "game/island/build/BuildMode_TileSpawner.h"

#include "backend/client/Snapshot.h"
#include "core/Clock.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/ui/Group.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_Placement.h"
#include "game/island/build/MapRecord.h"
#include "game/island/build/tile/DynTile.h"
#include "game/player/PlayerManager.h"
#include "game/player/catalogue/InventoryManager.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/DB.h"
#include "game/volunteers/centers/VolunteersCenterController.h"

namespace tov
{
namespace
{
using State = DynTile_Manager::StateEnum;
using TileType = DynTile_Manager::TileTypeEnum;

// Null, with an error line, for an item that no tile can show.
CollectablePtr FindPlaceable(const std::string& id)
{
    CollectablePtr item = InventoryManager::Instance()->Find(id);
    // MissionTrackers and UnregisterBuilding read the type, and the former the biotope, without a
    // check, so an incomplete item is turned away before any tile exists.
    if (item && item->Type && item->Biotope)
        return item;
    log::Error("TileSpawner : the item {} is missing from the catalogue, or lacks its type or biotope", id);
    return nullptr;
}

void CountForMissions(const Collectable& item)
{
    for (const std::string& tracker : placement::MissionTrackers(item))
        Missions_Tracker::AddTrackerToQueue(tracker, 1);
}

// Ends once the model's impact building, if it has one, is ready.
Task<> StartImpact(DynTile_Manager& tile, const Object& model)
{
    Impact* impact = model.Get<Impact>();
    if (!impact)
        return Task<>::Done();
    // Tile and impact refer to each other before Initialize runs, so it can already follow either
    // link.
    tile.Impact_Ref = impact;
    impact->DynTile = tile;
    return impact->Initialize();
}

// Tells the impact list or the volunteers that a building of theirs is going.
Task<> UnregisterBuilding(const DynTile_Manager& tile)
{
    const std::string& type = tile.CollectableRef->Type->ID;
    // Inactive objects are included because Spawn keeps a new tile inactive until its impact is
    // ready, and a cancel may come before that.
    auto* impact = tile.GetObject().GetInChildren<Impact>(Inactive::Include);
    if (impact && text::Contains(type, "Impact"))
        Impacts_Manager::Instance()->RemoveImpact(impact);
    auto* center = tile.GetObject().GetInChildren<VolunteersCenterController>(Inactive::Include);
    if (center && text::Contains(type, "Volunteer"))
        return center->RemoveVolunteerCenterController();
    return Task<>::Done();
}

void BeginEdit(DynTile_Manager& tile)
{
    tile.Drag()->ActiveDrag(true);
    tile.Selector()->ShowSelector(true);
    // The position and elevation noted here are what ReturnToStart goes back to, so the tile must
    // already stand in its place when the edit begins.
    tile.Drag()->SetStartPosition();
    tile.Elevator()->_startElevation = tile.Elevator()->CurrentElevation;
}

void Settle(DynTile_Manager& tile)
{
    tile.Selector()->ValidateTile();
    tile.Materials()->SetMaterial();
}

void ReturnToStart(DynTile_Manager& tile)
{
    tile.Drag()->PlaceAt(tile.Drag()->StartPosition());
    tile.Elevator()->ResetElevation();
    tile.Replacer()->TilePlacer(true, true);
    // Written last, once position, elevation and registration are back as they were.
    tile.Persistence()->SaveTile();
}

void Frame(const DynTile_Manager& tile)
{
    BuildMode_Manager::Instance()->CameraMover()->Tween(tile);
}
} // namespace

// The device's time in milliseconds, pushed on where several tiles are made in one.
std::string BuildMode_TileSpawner::NewKey()
{
    // Keys keep rising even when two are made in the same millisecond or the clock is set back:
    // after 1000, a clock still at 1000 gives 1001, and one at 5000 gives 5000.
    _lastKey = std::max(_lastKey + 1, Clock::UnixMillis());
    return std::to_string(_lastKey);
}

DynTile_Manager& BuildMode_TileSpawner::CreateTile(const CollectablePtr& item, const std::string& key)
{
    auto& tile = Instantiate<DynTile_Manager>(_tileTemplate, *_spawner, key);
    tile.BDDKey = key;
    tile.CollectableId = item->ID;
    tile.CollectableRef = item;
    // A tile is its own main tile until CreateSubTiles says otherwise, so MainTile can be followed
    // from a main tile and a sub-tile alike.
    tile.MainTile = tile;
    return tile;
}

void BuildMode_TileSpawner::CreateSubTiles(DynTile_Manager& main)
{
    const int last = main.Side() - 1;
    for (const Int2 offset : main.SubTileOffsets())
    {
        // Sub-tiles carry the key of their main tile, since the whole item has one record.
        DynTile_Manager& tile = CreateTile(main.CollectableRef, main.BDDKey);
        tile.TileType = TileType::multiSub;
        tile.MainTile = main;
        main.SubTiles.emplace_back(tile);
        // Keeps the pieces off the item's border: with a side of 3, `last` is 2 and only the
        // offset (1, 1) passes; with a side of 2 none does.
        if (offset.x > 0 && offset.x < last && offset.y > 0 && offset.y < last)
            main.InnerTiles.emplace_back(tile);
        tile.Initialize();
    }
}

Task<> BuildMode_TileSpawner::Spawn(std::string collectableId, Vec3 previousPos, bool isAuto,
                                    std::optional<Vec3> spawnPosition)
{
    const CollectablePtr item = FindPlaceable(collectableId);
    const PlayerCollectablePtr record = PlayerManager::Instance()->FindCollectable(collectableId);
    if (item && !record)
        log::Error("TileSpawner : the player has no record of {}", collectableId);
    if (!item || !record)
        co_return;

    const Ref<DynTile_Manager> tile = CreateTile(item, NewKey());
    // Hidden until the wait at the end is over, so that an impact building does not show before it
    // is ready.
    tile->GetObject().SetActive(false);
    CurrentTile = tile;
    // Noted before the stock is reduced. With one copy left, this tile holds it and the count
    // drops to 0; the next tile is then unavailable, and EndOfEdit discards it wherever it stands.
    tile->HoldsCopy = record->RemainCount > 0;
    tile->State = tile->HoldsCopy ? State::wipbuild : State::unavailable;
    CreateSubTiles(*tile);
    tile->Initialize();
    tile->Decorations()->CreateConfig();

    const Vec3 position = placement::Aim(previousPos, isAuto, tile->Side(), spawnPosition);
    DB::Log(position.x, position.y, position.z);
    tile->Drag()->PlaceAt(KeepInZones(*tile, position));
    CountForMissions(*item);

    const Object& model = tile->CollectableSpawner()->SpawnCollectable(true);
    BeginEdit(*tile);
    tile->Replacer()->TilePlacer(true, true);
    if (placement::TakesCopy(tile->HoldsCopy, tile->IsGround()))
        --record->RemainCount;
    // The save is requested while the edit is still open; if the item is discarded later,
    // UndoPlacement is there to take it back.
    tile->Persistence()->SaveTile();
    Frame(*tile);

    co_await StartImpact(*tile, model);
    // The player may have cancelled or removed the tile during the wait. The reference is then
    // empty or the state is Removing, and activating the object would bring back a tile that is on
    // its way out.
    if (tile && tile->State != State::Removing)
        tile->GetObject().SetActive(true);
}

Vec3 BuildMode_TileSpawner::KeepInZones(const DynTile_Manager& tile, Vec3 position)
{
    if (tile.Drag()->FitsInZones(position))
        return position;
    // An alert still running is stopped first, so that two fades do not work on the same panel.
    _alert.Stop();
    _alert = Start(ShowAlert());
    return placement::OutsideZones;
}

void BuildMode_TileSpawner::SpawnTileFromDataSnapshot(const backend::Snapshot& record, bool shouldAnimate)
{
    const CollectablePtr item = FindPlaceable(record.GetValue()[map_record::IdField].AsText());
    const std::string data = record.GetValue()[map_record::DataField].AsText();
    // The text "12$-3$2$5$010" gives the cell (12, -3), a height of 2, one quarter turn, as 5
    // wraps to 1, and the decorations "010". An unreadable text is logged and the record yields no
    // tile.
    const std::optional<Placement> placement = Placement::Parse(data);
    if (!placement)
        log::Error("TileSpawner : the record {} has the malformed data \"{}\"", record.Key(), data);
    if (!item || !placement)
        return;

    // Reusing the record's key ties the tile to the record it came from. Nothing is saved, taken
    // from stock or counted for missions here, because the item was placed earlier.
    DynTile_Manager& tile = CreateTile(item, record.Key());
    CreateSubTiles(tile);
    tile.Initialize();
    tile.Drag()->PlaceAt(PositionOf(placement->cell));
    tile.Rotator()->SetRotation(placement->quarterTurns);
    tile.Decorations()->SetConfig(placement->decorations);
    const Object& model = tile.CollectableSpawner()->SpawnCollectable(shouldAnimate);
    tile.Elevator()->SetElevation(placement->height);
    tile.Replacer()->TilePlacer(!shouldAnimate, false);
    tile.IdentifiedObject = tile.GetObject().Add<App_IdentifiedObject>(item->ID);
    StartImpact(tile, model);
    if (shouldAnimate)
        AnimateTileSpawn(tile);
}

DynTile_Manager* BuildMode_TileSpawner::SpawnBaseTile(Vec3 position, std::vector<std::string> replacedRecords)
{
    const CollectablePtr item = FindPlaceable(PlainGroundId);
    if (!item)
        return nullptr;
    DynTile_Manager& tile = CreateTile(item, NewKey());
    tile.Initialize();
    tile.Decorations()->CreateConfig();
    tile.Drag()->PlaceAt(position);
    tile.CollectableSpawner()->SpawnCollectable(true);
    tile.Drag()->SetStartPosition();
    // Registered directly, where the other two paths go through TilePlacer. ProceedWithProximity
    // comes after it, when the tile can be found in the list.
    TileDataList.Add(tile);
    tile.Persistence()->ReplaceGroundRecords(std::move(replacedRecords));
    tile.Morpher()->ProceedWithProximity();
    return &tile;
}

void BuildMode_TileSpawner::SetWipModif()
{
    if (!CurrentTile)
        return;
    // This state is what makes EndOfEdit send a tile on an occupied cell back to its start instead
    // of discarding it.
    CurrentTile->State = State::wipmodif;
    BeginEdit(*CurrentTile);
    Frame(*CurrentTile);
}

void BuildMode_TileSpawner::Annulation()
{
    // The edited tile is settled first, so that the pass over refused writes meets it in its final
    // place.
    SettleCurrentTile();
    WriteRefusedAgain();
}

void BuildMode_TileSpawner::SettleCurrentTile()
{
    const Ref<DynTile_Manager> tile = CurrentTile;
    // A tile under removal stays current here; RemoveTile clears it when its wait is over.
    if (!tile || tile->State == State::Removing)
        return;
    // A second finger may cancel in the middle of a drag, when the tile is on no cell.
    tile->Drag()->DraggingEnded();
    // Cleared before the ending is carried out, so that a further cancel finds nothing to settle;
    // the local reference keeps hold of the tile.
    CurrentTile = nullptr;

    // Occupied is read only after the drag has ended, when the tile is back on a cell.
    const placement::Ending ending = placement::EndOfEdit(tile->State, tile->Replacer()->Occupied);
    if (ending == placement::Ending::Discard)
    {
        Discard(tile);
        return;
    }
    if (ending == placement::Ending::ReturnToStart)
        ReturnToStart(*tile);
    Settle(*tile);
    DB::Log("ANNULATION");
}

void BuildMode_TileSpawner::WriteRefusedAgain() const
{
    // Sub-tiles are skipped because they share the main tile's key; one write covers the item.
    for (const Ref<DynTile_Manager>& tile : TileDataList.Tiles())
        if (!tile->IsSubTile())
            tile->Persistence()->WriteAgainIfRefused();
}

// A new item that cannot stay goes back to the stock.
Task<> BuildMode_TileSpawner::Discard(Ref<DynTile_Manager> tile)
{
    tile->State = State::Removing;
    // Started while the tile still has its children, which it searches, but awaited only after the
    // object is hidden: the item disappears at once, and is destroyed when the volunteers are done
    // with it.
    const Task<> unregistered = UnregisterBuilding(*tile);
    tile->Persistence()->UndoPlacement();
    tile->Replacer()->RemoveTile();
    tile->GetObject().SetActive(false);
    co_await unregistered;
    tile->GetObject().Destroy();
}

Task<> BuildMode_TileSpawner::RemoveTile()
{
    const Ref<DynTile_Manager> tile = CurrentTile;
    if (!tile || tile->State == State::Removing)
        co_return;
    tile->Drag()->DraggingEnded();
    tile->Drag()->ActiveDrag(false);
    tile->Replacer()->Unregister();
    // CurrentTile stays set during the wait that follows, which lets HandleClicOnCloseBuildMode
    // find a removal still under way. The record is deleted after that wait.
    tile->State = State::Removing;
    co_await UnregisterBuilding(*tile);

    tile->Persistence()->DeleteTile();
    tile->Replacer()->RemoveTile();
    tile->GetObject().Destroy();
    // Another tile may have been tapped during the wait, and its edit must not be dropped.
    if (CurrentTile == tile)
        CurrentTile = nullptr;
}

// Ends a drag whose release went astray.
void BuildMode_TileSpawner::OnLateUpdate()
{
    // With no pointer held, the calls below run on every late update while a tile is current, so
    // DraggingEnded and RestoreToolBar have to bear being repeated when no drag is on.
    if (!CurrentTile || Input::Get().PointerHeld())
        return;
    CurrentTile->Drag()->DraggingEnded();
    CurrentTile->Selector()->RestoreToolBar();
}

Ref<DynTile_Manager> BuildMode_TileSpawner::GetFirstTileWithId(std::string_view id) const
{
    for (const Ref<DynTile_Manager>& tile : TileDataList.Tiles())
        if (tile->CollectableId == id)
            return tile->MainTile;
    return nullptr;
}

std::vector<Ref<DynTile_Manager>> BuildMode_TileSpawner::GetAdjacents(Int2 center) const
{
    std::vector<Ref<DynTile_Manager>> tiles;
    // For the centre (10, 4) this covers x from 8 to 12 and z from 2 to 6. Cells without a tile
    // are left out, so the result may hold fewer than 25 entries.
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z)
            if (const Ref<DynTile_Manager> tile = TileDataList.At(center + Int2(x, z)))
                tiles.push_back(tile);
    return tiles;
}

void BuildMode_TileSpawner::AnimateTileSpawn(DynTile_Manager& tile)
{
    for (const Ref<DynTile_Manager>& piece : tile.AllTiles())
    {
        piece->Morpher()->SetRising(true);
        Object& object = piece->GetObject();
        // The piece rises from -10 to 0. At 0.92 of the time, 1.38 of 1.5, the curve stands at
        // 1.02, which lifts the piece to 0.2 before it sinks to rest. The callback holds its own
        // reference to the piece.
        tween::Move(object, Axis::Y, 0, 1.5f)
            .From(-10.f)
            .SetEase(Curve{{0, 0}, {0.92f, 1.02f}, {1, 1}})
            .OnComplete([piece] { piece->Morpher()->SetRising(false); });
    }
}

Routine BuildMode_TileSpawner::ShowAlert()
{
    constexpr float FadeStep = 0.05f;
    co_await Seconds(2);
    // Reset on every run, because an earlier fade has left the opacity at zero or, if it was
    // stopped, somewhere on the way.
    _alertPanel_CanvasGroup->_opacity = 1;
    _alertPanel->SetActive(true);
    co_await Seconds(1.5f + FadeStep);
    // Lowers the opacity before testing it, so the fade takes about twenty steps of 0.05, roughly
    // one second, after the hold.
    while ((_alertPanel_CanvasGroup->_opacity -= FadeStep) > 0)
        co_await Seconds(FadeStep);
    _alertPanel->SetActive(false);
}
} // namespace tov
