#pragma once

#include "engine/animation/Tween.h"
#include "game/island/build/tile/DynTile_Manager.h"

// The parts that say how an item stands on its tile: how high, which way round, and with which model.
namespace tov
{
// Raises a tile, with its sub-tiles, to one of three levels half a unit apart.
class DynTile_Elevator : public TilePart
{
public:
    static constexpr int TopLevel = 3;

    DynTile_Elevator(DynTile_Manager& tile, Object& raised) : TilePart(tile), _elevationController(raised) {}

    // From 1.
    int Level() const { return RoundToInt(CurrentElevation * 2) + 1; }
    // In quarters of a unit, as the map record has it.
    float StoredHeight() const { return CurrentElevation * 4; }
    void SetElevation(float storedHeight);
    void ResetElevation() { SetElevation(_startElevation * 4); }
    // The player's change: animated, saved, and the neighbours reshape.
    void ChangeElevation(int level);
    // Takes the height of the tile under a dragged item.
    void FollowGround();
    Ref<Object> ElevationController() const { return _elevationController; }

    float CurrentElevation = 0;
    // What it was when the present edit began.
    float _startElevation = 0;

private:
    Ref<Object> _elevationController;
    Tween _rise;
};

// Turns a tile's item by quarter turns.
class DynTile_Rotator : public TilePart
{
public:
    DynTile_Rotator(DynTile_Manager& tile, Object& turned) : TilePart(tile), _rotateController(turned) {}

    void SetRotation(int quarterTurns);
    // The player's change: animated and saved.
    void ChangeRotation();

    int CurrentRotation = 0;

private:
    Ref<Object> _rotateController;
};

// Puts the item's model on its tile.
class DynTile_CollectableSpawner : public TilePart
{
public:
    DynTile_CollectableSpawner(DynTile_Manager& tile, Object& center, Object& modelParent)
        : TilePart(tile), _spawnerOffset(center), _spawner(modelParent)
    {
    }

    Object& SpawnCollectable(bool animate);
    Ref<Object> Model() const { return _model; }

private:
    void DropIn(Object& model);

    // Moved to the middle of the item's cells.
    Ref<Object> _spawnerOffset;
    Ref<Object> _spawner;
    Ref<Object> _model;
};
} // namespace tov
