#pragma once

#include "engine/scene/Component.h"

namespace tov::memory
{
// The frame of the board: it sizes the cards, and answers a mistake or a full board.
class MiniGame_MemoryCellsTab : public Component
{
public:
    static constexpr float Spacing = 20;

    void Initialize(int columns);
    void Shake();
    void Punch();

    // The parent of the cards.
    Ref<Object> _grid;
};
} // namespace tov::memory
