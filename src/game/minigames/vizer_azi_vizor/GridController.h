#pragma once

#include "game/arena/FirstOfKind.h"

namespace tov::blocks
{
class Block;

// A cell of the grid.
class Slot : public Component
{
public:
    bool IsEmpty() const { return !_block; }
    Ref<Block> GetBlock() const { return _block; }
    // Takes the block out of its shape.
    void Hold(Block& block);

    Int2 worldPos;

private:
    Ref<Block> _block;
};

// The board: cells one unit apart, on whole coordinates of the world. It clears and scores the full lines.
class GridController : public FirstOfKind<GridController>
{
public:
    // Row by row from the top, left to right.
    const std::vector<Ref<Slot>>& Slots() const { return _slots; }
    // Empty outside the grid.
    Ref<Slot> SlotAt(Int2 worldPos) const;

    // Yields whether any line was cleared.
    bool CheckForDestroyCondition();
    void ResetGrid();
    void PlayParticuleSystemFromBlock(const Block& block);

    Ref<Object> _resetButtonTransform;
    Ref<Object> _gridBackground;

private:
    void OnCreate() override;
    void Init();
    void AddSlot(int column, int row);
    void CountLineInCombo();

    std::vector<Ref<Slot>> _slots;
    int _countBreakLineCombo = 0;
    RoutineHandle _breakLineComboRoutine;
};
} // namespace tov::blocks
