#pragma once

#include "engine/render/Sprite.h"

namespace tov::memory
{
// A group of cards: one pet on one colour.
struct MiniGame_MemoryCellFill
{
    enum class CellFillType
    {
        Blue,
        Green,
        Rose,
        Yellow
    };

    CellFillType _type;
    Color _fillColor;
    SpritePtr _petSprite;
};
} // namespace tov::memory
