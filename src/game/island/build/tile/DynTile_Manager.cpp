/*
 * Builds the object tree and the parts of one tile, and answers questions about its layout.
 * BuildTile adds the manager first, hands it to each part and keeps a reference to that part on
 * it, so the parts reach one another through the manager. Initialize must wait until the item and
 * the main tile are set, because the materials read the biotope through them.
 */
#include "game/island/build/tile/DynTile_Manager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Pressable.h"
#include "engine/render/MeshRenderer.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/TileRegistry.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/world/IslandWorld.h"

namespace tov
{
bool IsGroundItem(const Collectable& item)
{
    return item.Type && item.Type->ID == "base_tile";
}

void DynTile_Manager::Initialize()
{
    _materials->Initialize();
    _drag->Initialize();
    _selector->Initialize();
}

bool DynTile_Manager::IsGround() const
{
    return IsGroundItem(*CollectableRef);
}

Int2 DynTile_Manager::Cell() const
{
    return CellAt(_drag->CurrentPosition);
}

// Runs over x, then z, and leaves out (0, 0), the main tile's own cell. Side 2 gives (0, 1), (1,
// 0), (1, 1); side 1 gives an empty list.
std::vector<Int2> DynTile_Manager::SubTileOffsets() const
{
    std::vector<Int2> offsets;
    for (int x = 0; x < Side(); ++x)
        for (int z = x == 0 ? 1 : 0; z < Side(); ++z)
            offsets.emplace_back(x, z);
    return offsets;
}

std::vector<Ref<DynTile_Manager>> DynTile_Manager::AllTiles()
{
    std::vector<Ref<DynTile_Manager>> tiles{this};
    // Empty references are dropped, so callers may use each entry untested.
    std::ranges::copy_if(SubTiles, std::back_inserter(tiles), [](const auto& tile) { return bool(tile); });
    return tiles;
}

BuildMode_TileSpawner& TilePart::Spawner()
{
    return *BuildMode_Manager::Instance()->TileSpawner();
}

BuildMode_ToolBar& TilePart::ToolBar()
{
    return *BuildMode_Manager::Instance()->ToolBar();
}

// Most tiles lie inland and are never selected, so corners, rocks and the marker are only made when first needed.
void BuildTile(Object& object)
{
    Object& elevation = object.AddChild("Elevation").SetTag("Floor");
    // Centred at half its height, the box reaches from 0 to GroundHeight.
    elevation.Add<BoxCollider>(Vec3(1, GroundHeight, 1), Vec3(0, GroundHeight / 2, 0));
    // The nesting matters: moving Elevation carries ground and item along, the lift that the
    // materials give to Ground carries the item too, and Rotation turns about Center without
    // turning the ground.
    Object& ground = elevation.AddChild("Ground");
    Object& center = ground.AddChild("Center").SetLocalPosition({0, GroundHeight, 0});
    Object& rotation = center.AddChild("Rotation");
    object.Add<Pressable>();

    auto& tile = object.Add<DynTile_Manager>();
    tile._materials = object.Add<DynTile_Materials>(tile, ground);
    tile._drag = object.Add<DynTile_Drag>(tile);
    tile._selector = object.Add<DynTile_Selector>(tile, elevation);
    tile._replacer = object.Add<DynTile_Replacer>(tile);
    tile._morpher = object.Add<DynTile_Morpher>(tile, ground);
    tile._rotator = object.Add<DynTile_Rotator>(tile, rotation);
    tile._elevator = object.Add<DynTile_Elevator>(tile, elevation);
    tile._persistence = object.Add<DynTile_Persistence>(tile);
    tile._collectableSpawner = object.Add<DynTile_CollectableSpawner>(tile, center, rotation);
    tile._decorations = object.Add<DynTile_Decorations>(tile, rotation);
}
} // namespace tov
