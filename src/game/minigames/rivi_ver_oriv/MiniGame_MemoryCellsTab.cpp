/*
 * Fits square cards to the width of the board, and shakes or punches the whole frame.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellsTab.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"

namespace tov::memory
{
void MiniGame_MemoryCellsTab::Initialize(int columns)
{
    // Three columns on a grid 900 wide give 900 / 3 - 20 = 280, so the cards and their two gaps
    // take 880.
    const float side = Rect::Of(*_grid).Width() / static_cast<float>(columns) - Spacing;
    Layout::Grid(*_grid, Vec2(side), Vec2(Spacing)).SetColumns(columns).SetAlign(Align::Center);
}

void MiniGame_MemoryCellsTab::Shake()
{
    tween::ShakePosition(GetObject(), 20, 0.25f, {.vibrato = 20});
}

void MiniGame_MemoryCellsTab::Punch()
{
    tween::PunchScale(GetObject(), 0.1f, 0.35f, {.vibrato = 2, .elasticity = 0.5f});
}
} // namespace tov::memory
