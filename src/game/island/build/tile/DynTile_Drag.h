#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
// Holds a tile's position, and moves the tile being edited with the pointer.
class DynTile_Drag : public TilePart
{
public:
    using TilePart::TilePart;

    void Initialize();

    // Whether the whole item would lie in open zones there.
    bool FitsInZones(Vec3 position) const;
    // These two move the sub-tiles along. The first does nothing where the item does not fit in the zones.
    void SetPosition(Vec3 position);
    void PlaceAt(Vec3 position);

    // Where the present edit began.
    Vec3 StartPosition() const { return _startPosition; }
    void SetStartPosition() { _startPosition = CurrentPosition; }
    void ResetPosition() { SetPosition(_startPosition); }

    void ActiveDrag(bool isDraggable) { _isDraggable = isDraggable; }
    bool IsDragging() const { return _isDragging; }
    // Lifts the item off its cells and puts ground in its place.
    void DragStarts();
    // Tests the place where the item was dropped.
    void DragEnds();
    // Drops the item on the nearest cell and saves it. Does nothing unless it is being dragged.
    void DraggingEnded();

    static inline Event<> OnDraggingStarts;
    static inline Event<> OnDraggingEnds;
    Event<> OnPlacement;

    // A whole cell at rest; anywhere during a drag.
    Vec3 CurrentPosition;

private:
    void FollowPointer();
    void RestoreGround();

    bool _isDraggable = false;
    bool _isDragging = false;
    Vec3 _startPosition;
    // From the tile to the cell by which it was grabbed.
    Vec3 _delta;
    std::int64_t _lastDragMillis = 0;
};
} // namespace tov
