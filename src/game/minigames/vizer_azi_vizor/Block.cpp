/*
 * Shows one square and removes it when its line is cleared. StartVanishing only sets a flag; the
 * updates then count down the wait, set off the particles as it runs out, and turn, shrink and
 * drop the square until it destroys itself. All of this stands still while the game is paused.
 */
#include "game/minigames/vizer_azi_vizor/Block.h"

#include "core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/GridController.h"

namespace tov::blocks
{
void Block::OnCreate()
{
    const BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    if (game.randomDelayBeforeDestruction)
        _timeLeft = random::Range(game.randomMinDelay, game.randomMaxDelay);
    _originalColor = sr->_color;
    EffectsColor = EffectsColor.value_or(_originalColor);
    SetPlaced();
}

void Block::SetOrder(int order)
{
    sr->_order = order;
    _emblem->_order = order + 1;
}

void Block::SetIdle()
{
    _wrongDrop = false;
    sr->_color = _originalColor;
}

void Block::SetWrongDrop()
{
    // Only the first call darkens the square; repeated ones, until SetIdle, do not interrupt its
    // recovery.
    if (!std::exchange(_wrongDrop, true))
        sr->_color = {0, 0, 0, 1};
}

void Block::OnUpdate()
{
    if (MiniGame::GameInPause())
        return;
    if (_wrongDrop)
        sr->_color = Lerp(sr->_color, _originalColor, Time::Delta() * 0.5f);
    if (!_isTimerForDestroyStarted)
        return;
    if (_timeLeft > 0)
        WaitToVanish();
    else
        Vanish();
}

void Block::WaitToVanish()
{
    _timeLeft -= Time::Delta();
    if (_timeLeft <= 0)
        GridController::Instance()->PlayParticuleSystemFromBlock(*this);
}

void Block::Vanish()
{
    const BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    Object& block = GetObject();
    block.RotateBy({0, 0, -game.rotationSpeed * 100 * Time::Delta()});
    block.SetScale(block.Scale() - game.scaleDownSpeed * Time::Delta());
    block.MoveBy({0, -game.moveDownSpeed * Time::Delta(), 0});
    // The scale falls by a steady amount: at a scaleDownSpeed of 2, a square of scale 1 is gone
    // after half a second.
    if (block.Scale().x <= 0)
        block.Destroy();
}
} // namespace tov::blocks
