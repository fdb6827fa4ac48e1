/*
 * Answers requests for score particles and launches confetti. A request is dealt out over its
 * positions in timed rounds, and each particle then flies to the slider handle and destroys
 * itself. Confetti emitters are filled in by the scene and share one set of launch settings.
 */
#include "game/arena/hud/Arena_FX.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/arena/minigame/MiniGame.h"

namespace tov
{
void Arena_FX::Initialize()
{
    MiniGame::OnParticleRequest.Add(*this, &Arena_FX::HandleProgressionParticleEvent);
}

// The list is taken by value because the coroutine reads it again after each wait, when the
// sender's own may be gone.
Task<> Arena_FX::HandleProgressionParticleEvent(std::vector<Vec3> positions, int count)
{
    if (positions.empty())
        co_return;
    // The limit holds for the whole request: with a limit of 5, a count of -8 sends 5 particles,
    // and the sign still picks the colour below.
    const size_t total = std::abs(std::clamp(count, -_maxParticlePerPos, _maxParticlePerPos));
    for (size_t sent = 0; sent < total; ++sent)
    {
        // With 2 positions and 5 particles, the waits come before the third and the fifth.
        if (sent > 0 && sent % positions.size() == 0)
            co_await Delay(125);
        InstantiantOneParticle(positions[sent % positions.size()], count > 0);
    }
}

void Arena_FX::InstantiantOneParticle(Vec3 screenPosition, bool positive)
{
    constexpr float Flight = 0.3f;
    if (!_fxCamera)
        return;
    Object& particle = Instantiate(_progressionParticleTemplate, *_progressionParticleParent, "ScoreParticle");
    particle.SetPosition({screenPosition.x, screenPosition.y, 0});
    particle.Require<Image>()._color = positive ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    tween::Move(particle, _sliderHandle->Position(), Flight).SetEase(Ease::InOutSine);
    // Both tweens last equally long, so the particle goes as it reaches the handle.
    tween::Spin(particle, {0, 720, 0}, Flight).SetEase(Ease::InOutSine).OnComplete([&particle] { particle.Destroy(); });
}

void Arena_FX::LaunchConfetti(bool playOnce, float durationTime, float rateOverTime)
{
    for (const Ref<ParticleEmitter>& confetti : _confettiParticles)
    {
        confetti->Stop();
        confetti->_settings.looping = !playOnce;
        confetti->_settings.duration = durationTime;
        confetti->_settings.rate = rateOverTime;
        confetti->Play();
    }
}
} // namespace tov
