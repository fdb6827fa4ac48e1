#pragma once

#include "engine/scene/Component.h"
#include "game/player/catalogue/Collectable.h"

namespace tov
{
class App_IdentifiedObject;
class BuildMode_TileSpawner;
class BuildMode_ToolBar;
class DynTile_CollectableSpawner;
class DynTile_Decorations;
class DynTile_Drag;
class DynTile_Elevator;
class DynTile_Materials;
class DynTile_Morpher;
class DynTile_Persistence;
class DynTile_Replacer;
class DynTile_Rotator;
class DynTile_Selector;
class Impact;

// One cell of the island: plain ground, or an item with the ground under it. An item of N x N cells is a main tile on
// its south-west cell, which alone is dragged and saved, and a sub-tile on each of the others.
class DynTile_Manager : public Component
{
public:
    enum class TileTypeEnum
    {
        single,
        multiMain,
        multiSub
    };
    // "wipmodif" is a placed item being edited, "wipbuild" a new one, "unavailable" a new one with no copy left.
    enum class StateEnum
    {
        placed,
        wipmodif,
        wipbuild,
        unavailable,
        Removing
    };

    // Readies the parts, once the item and the main tile are set.
    void Initialize();

    bool IsSubTile() const { return TileType == TileTypeEnum::multiSub; }
    bool IsGround() const;
    // In cells.
    int Side() const { return std::max(1, CollectableRef->TilesNumber); }
    Int2 Cell() const;
    // From the main tile's cell to that of each sub-tile, in their order.
    std::vector<Int2> SubTileOffsets() const;
    // This tile, then its sub-tiles.
    std::vector<Ref<DynTile_Manager>> AllTiles();

    Ref<DynTile_Materials> Materials() const { return _materials; }
    Ref<DynTile_Drag> Drag() const { return _drag; }
    Ref<DynTile_Selector> Selector() const { return _selector; }
    Ref<DynTile_Replacer> Replacer() const { return _replacer; }
    Ref<DynTile_Morpher> Morpher() const { return _morpher; }
    Ref<DynTile_Rotator> Rotator() const { return _rotator; }
    Ref<DynTile_Elevator> Elevator() const { return _elevator; }
    Ref<DynTile_Persistence> Persistence() const { return _persistence; }
    Ref<DynTile_CollectableSpawner> CollectableSpawner() const { return _collectableSpawner; }
    Ref<DynTile_Decorations> Decorations() const { return _decorations; }

    TileTypeEnum TileType = TileTypeEnum::multiMain;
    StateEnum State = StateEnum::placed;
    std::vector<Ref<DynTile_Manager>> SubTiles;
    // Those sub-tiles that are not on the item's border.
    std::vector<Ref<DynTile_Manager>> InnerTiles;
    Ref<DynTile_Manager> MainTile;
    std::string CollectableId;
    CollectablePtr CollectableRef;
    // The key of the item's record under the player's "maps".
    std::string BDDKey;
    // Whether it stands for one of the player's copies, which its removal then gives back.
    bool HoldsCopy = true;
    Ref<Impact> Impact_Ref;
    // Only a tile rebuilt from the map has one, under its item's id.
    Ref<App_IdentifiedObject> IdentifiedObject;

    Ref<DynTile_Materials> _materials;
    Ref<DynTile_Drag> _drag;
    Ref<DynTile_Selector> _selector;
    Ref<DynTile_Replacer> _replacer;
    Ref<DynTile_Morpher> _morpher;
    Ref<DynTile_Rotator> _rotator;
    Ref<DynTile_Elevator> _elevator;
    Ref<DynTile_Persistence> _persistence;
    Ref<DynTile_CollectableSpawner> _collectableSpawner;
    Ref<DynTile_Decorations> _decorations;
};

// Base of the components that each take care of one concern of a tile.
class TilePart : public Component
{
public:
    explicit TilePart(DynTile_Manager& tile) : _manager(tile) {}

protected:
    static BuildMode_TileSpawner& Spawner();
    static BuildMode_ToolBar& ToolBar();

    Ref<DynTile_Manager> _manager;
};

bool IsGroundItem(const Collectable& item);

// The template of every tile.
void BuildTile(Object& object);
} // namespace tov
