/*
 * Lets the player drag a tile over the ground and settles it on a cell at release. The pressable
 * of each part reports to the main tile's drag, which moves itself and then its sub tiles. The
 * first real movement runs DragStarts, which frees the old place and brings ground back to it. The
 * release rounds the position, has the replacer place the tile and then asks the toolbar for
 * validation. _isDragging pairs each start with one end.
 */
#include "game/island/build/tile/DynTile_Drag.h"

#include "core/Clock.h"
#include "engine/input/Input.h"
#include "engine/physics/Pressable.h"
#include "engine/render/Camera.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/island/world/IslandWorld.h"
#include "game/island/zones/Zones_Manager.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
constexpr Int2 TutorialCell{-6, -37};
// For this long after a drag began, the ground that the item covered comes back when it is moved again.
constexpr std::int64_t GroundMemoryMillis = 180'000;

std::optional<Vec3> PointerOnGround()
{
    const Ray ray = Camera::Main()->ScreenRay(Input::Get().PointerPosition());
    const std::optional<float> distance = Plane{.point = {0, GroundHeight, 0}}.Cast(ray);
    // The height is dropped, so callers work with x and z alone. A ray that misses the plane
    // yields nothing, and the tile stays put.
    return distance ? std::optional(ray.At(*distance) * Vec3(1, 0, 1)) : std::nullopt;
}

bool HasPointerMoved()
{
    // A press that has not moved starts no drag, so a plain tap leaves the tile alone.
    const std::vector<Touch>& touches = Input::Get().Touches();
    return !touches.empty() && touches.front().position != touches.front().start;
}
} // namespace

void DynTile_Drag::Initialize()
{
    // The main tile must be known and have its drag part before this runs.
    DynTile_Drag& main = *_manager->MainTile->Drag();
    auto& pressable = GetObject().Require<Pressable>();
    pressable.Dragged.Add(main, &DynTile_Drag::FollowPointer);
    pressable.Released.Add(main, &DynTile_Drag::DraggingEnded);
}

bool DynTile_Drag::FitsInZones(Vec3 position) const
{
    std::vector<Vec3> subPositions;
    for (const Int2 offset : _manager->SubTileOffsets())
        subPositions.push_back(position + PositionOf(offset));
    return Zones_Manager::Instance()->SlotIsAvailable(position, subPositions);
}

// A position refused by the zones changes nothing: the tile keeps its last good place.
void DynTile_Drag::SetPosition(Vec3 position)
{
    if (FitsInZones(position))
        PlaceAt(position);
}

// Moves without asking the zones. The sub tiles follow through the same method, which ends at
// tiles that have none of their own.
void DynTile_Drag::PlaceAt(Vec3 position)
{
    CurrentPosition = position;
    GetObject().SetPosition(position);
    if (_manager->SubTiles.empty())
        return;
    const std::vector<Int2> offsets = _manager->SubTileOffsets();
    // Offsets and sub tiles are matched by index and must be in the same order. Height is not
    // passed on: a main tile at (3, 0.5, 4) puts a sub tile with the offset (1, 0) at (4, 0, 4).
    for (std::size_t i = 0; i < offsets.size(); ++i)
        _manager->SubTiles[i]->Drag()->PlaceAt(position * Vec3(1, 0, 1) + PositionOf(offsets[i]));
}

// Once a drag runs, it goes on even if the pointer returns to where it began. An item five cells
// behind the pointer needs five frames to catch up.
void DynTile_Drag::FollowPointer()
{
    if (!_isDraggable || !(_isDragging || HasPointerMoved()))
        return;
    const std::optional<Vec3> pointer = PointerOnGround();
    if (!_isDragging)
    {
        DragStarts();
        // Remembers in whole cells where the tile was grabbed, so that it does not jump under the
        // pointer. With the tile at x = 2 and the pointer at 3.2, the offset is 1.
        if (pointer)
            _delta = PositionOf(CellAt(*pointer - CurrentPosition));
        _isDragging = true;
        OnDraggingStarts.Raise();
    }
    // One cell a frame at most, so that a fast swipe still ends at a zone's border.
    if (pointer)
        SetPosition(CurrentPosition + glm::clamp(*pointer - _delta - CurrentPosition, -1.f, 1.f));
    _manager->Elevator()->FollowGround();
}

void DynTile_Drag::DragStarts()
{
    if (_manager->Replacer()->Occupied)
        return;
    _manager->Replacer()->Unregister();
    _manager->Morpher()->ReshapeSurroundings();
    _manager->Morpher()->BaseShape();
    // Must come before the time is renewed, or the last drag would always seem to have just begun.
    RestoreGround();
    _lastDragMillis = Clock::UnixMillis();
    _manager->Materials()->SetActiveMaterial();
    _manager->Selector()->SetSelectorState("normal");
}

void DynTile_Drag::RestoreGround()
{
    // The ground goes to the server with the item's next write, so that the map never holds both on one cell.
    DynTile_Persistence& persistence = *_manager->Persistence();
    const bool isRemembered = Clock::UnixMillis() - _lastDragMillis <= GroundMemoryMillis;
    // An item moved again after one minute gets its old ground back; after four minutes new ground
    // is laid. A ground tile always uncovers what it hid.
    if (isRemembered || _manager->IsGround())
    {
        persistence.CarryGround(_manager->Replacer()->UncoverHiddenTiles());
        return;
    }
    // The ground that goes may have kept its records, where deleting them was refused.
    const std::vector<std::string> hidden = persistence.HiddenRecords();
    std::vector<Ref<DynTile_Manager>> ground;
    // Each cell of the item gets its own ground tile, and a cell for which the spawner yields none
    // is left out.
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        if (DynTile_Manager* laid = Spawner().SpawnBaseTile(tile->Drag()->CurrentPosition, hidden))
            ground.emplace_back(*laid);
    _manager->Replacer()->DestroyHiddenTiles();
    persistence.CarryGround(std::move(ground));
}

void DynTile_Drag::DraggingEnded()
{
    // A release without a drag, such as after a tap, ends here.
    if (!std::exchange(_isDragging, false))
        return;
    // Rounds to the nearest cell and sets the height to 0: (2.6, 0.3, -1.4) becomes (3, 0, -1).
    // The replacer must see this final position.
    PlaceAt(PositionOf(CellAt(CurrentPosition)));
    DragEnds();
    ToolBar().HandleValidationRequest();
    OnDraggingEnds.Raise();
}

void DynTile_Drag::DragEnds()
{
    _manager->Replacer()->TilePlacer(false, true);
    OnPlacement.Raise();
    // Occupied is read after TilePlacer has run. The sound and the tutorial's signal are for a
    // free place only, while the analytics count every drop.
    if (!_manager->Replacer()->Occupied)
    {
        PlaySound("GoodPlacement");
        DB::Log(fmt::format("DRAG ENDS ({}, {}, {})", CurrentPosition.x, CurrentPosition.y, CurrentPosition.z));
        if (_manager->Cell() == TutorialCell)
            App_Broadcast::Broadcast(BroadcastType::onTutoGoodPlacement);
    }
    LogAnalytics("ObjectBuildMode", {{AnalyticsParameters::Action, "moved"}});
}
} // namespace tov
