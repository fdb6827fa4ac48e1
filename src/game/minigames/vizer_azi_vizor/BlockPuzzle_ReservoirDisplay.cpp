/*
 * Follows the reservoir through the manager's two events, easing the gauge and the smoke to each
 * new value and shaking the holder on an overflow.
 */
#include "game/minigames/vizer_azi_vizor/BlockPuzzle_ReservoirDisplay.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"

namespace tov::blocks
{
void BlockPuzzle_ReservoirDisplay::OnCreate()
{
    _fillImage->_fillAmount = 0;
    _smokeParticles->_settings.rate = 0;
    BlockPuzzleManager& game = *BlockPuzzleManager::Instance();
    game.OnReservoirValueUpdated.Add(*this, &BlockPuzzle_ReservoirDisplay::ShowValue);
    game.OnReservoirFullyCompleted.Add(*this,
                                       [this] { tween::ShakePosition(*_reservoirHolder, 15, 1, {.vibrato = 15}); });
}

void BlockPuzzle_ReservoirDisplay::ShowValue(float value)
{
    const float share = value / BlockPuzzleManager::Instance()->_reservoirMaxValue;
    // A tween still running would go on pulling the fill towards an older value.
    tween::Kill(*_fillImage);
    tween::FillTo(*_fillImage, share, 0.2f);
    // With a maximum of 24, a value of 12 gives a share of 0.5 and a rate of 48 times the curve at
    // 0.5.
    _smokeParticles->_settings.rate = value * 4 * _smokeParticlesCountCurve.Evaluate(share);
}
} // namespace tov::blocks
