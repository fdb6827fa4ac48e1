/*
 * Starts the wave animation and times its two sounds to match, keeping the callback until the
 * animation reaches its climax.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"

#include "engine/animation/Animator.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"

namespace tov::ocean
{
void MiniGame_DevovIvavoWaveController::StartWave(std::function<void()> atClimax, int speedFactor)
{
    _waveStarted = true;
    _callback = std::move(atClimax);
    const float speed = 1 + 0.1f * static_cast<float>(speedFactor);
    _animator->_speed = speed;
    _animator->SetTrigger("start");
    // The delays shrink with the animation: a factor of 5 gives a speed of 1.5, so the sounds come
    // after about 0.27 and 1.4 seconds.
    After(0.4f / speed, [] { MiniGame_DevovIvavoManager::Instance()->PlaySFX(SoundsType::WaveIn); });
    After(2.1f / speed, [] { MiniGame_DevovIvavoManager::Instance()->PlaySFX(SoundsType::WaveOut); });
}
} // namespace tov::ocean
