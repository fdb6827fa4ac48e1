/*
 * Sends 3D seeds flying into a point of the island. The manager loads one model per seed under its
 * own object and starts each one, and from there every seed runs alone through its Fly routine
 * until it destroys itself. A caller learns of arrivals only through the callbacks hung on the
 * first and last seeds.
 */
#include "game/player/animations/SeedsAnimationManager.h"

#include "core/Random.h"
#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/render/model/Models.h"
#include "game/island/world/Button3D.h"
#include "game/kit/Theme.h"

namespace tov
{
void AnimationSeed3D::PlaySeedAnimation(Vec3 target)
{
    const auto scatter = [this] { return random::Range(_randomMinPos, _randomMaxPos); };
    // Each axis draws its own scatter. With the default values, a seed for a target at height 0
    // starts between 2 and 4 above it.
    GetObject().SetPosition(target - _offsetPosition + Vec3{scatter(), scatter(), scatter()}).SetActive(true);
    SetModelColor(GetObject(), palette::White.WithAlpha(0));
    FadeTo(1, 2);
    Start(Fly(target));
}

Routine AnimationSeed3D::Fly(Vec3 target)
{
    constexpr float SlowestSpeed = 0.5f;
    Object& seed = GetObject();
    co_await Seconds(random::Range(0.f, 0.3f));
    const float way = glm::distance(seed.Position(), target);
    // The default speed of 5 varies from 3 to 7. The floor keeps the flight time finite and
    // positive if _moveSpeed is set low.
    const float speed = std::max(_moveSpeed + random::Range(-2.f, 2.f), SlowestSpeed);
    const Tween flight = tween::Move(seed, target, way / speed).SetEase(Ease::InOutSine);
    while (flight.IsActive())
    {
        // Shrinks the seed near the end. With a way of 4 and 0.12 left, progress is 0.97,
        // InverseLerp gives 0.2 and the scale is 0.96.
        if (const float left = glm::distance(seed.Position(), target); left > 0.1f)
            seed.SetScale(1 - 0.2f * InverseLerp(0.95f, 1.05f, 1 - left / way));
        co_await NextFrame();
    }

    // Hung on the parent, because the seed itself is about to go.
    particles::PlayOnce(*seed.Parent(), seed.Position(), particles::Burst({palette::Grass, palette::Gold}, 5));
    FadeTo(0, 0.5f);
    co_await Seconds(0.5);
    OnComplete.Raise();
    seed.Destroy();
}

void AnimationSeed3D::FadeTo(float opacity, float seconds)
{
    // A short flight can end while the two-second fade-in still runs, and both would then set the
    // opacity.
    tween::Kill(*this);
    tween::Number(*this, _opacity, opacity, seconds, [this](float value) {
        _opacity = value;
        SetModelColor(GetObject(), palette::White.WithAlpha(value));
    }).SetEase(Ease::OutExpo);
}

void SeedsAnimationManager::OnCreate()
{
    if (!Instance())
        return BecomeInstance();
    log::Info("There is already an AnimationSeedManager");
    Remove();
}

void SeedsAnimationManager::InstantiateSeedsAndPlayAnimation(const Object& target, int numberOfSeeds,
                                                             std::function<void()> firstSeedCallback,
                                                             std::function<void()> lastSeedCallback)
{
    _numberOfSeeds = numberOfSeeds;
    for (int i = 0; i < numberOfSeeds; ++i)
    {
        auto& seed = LoadModel(GetObject(), "rewards/seed").Add<AnimationSeed3D>();
        // A lone seed gets both callbacks, and a count of zero calls neither.
        if (i == 0 && firstSeedCallback)
            seed.OnComplete.Add(seed, firstSeedCallback);
        if (i == numberOfSeeds - 1 && lastSeedCallback)
            seed.OnComplete.Add(seed, lastSeedCallback);
        seed.PlaySeedAnimation(target.Position());
    }
}

void ButtonSeedRegister::OnStart()
{
    GetObject().Require<Button3D>().OnClick.Add(*this, &ButtonSeedRegister::SetPositionSeedOnManager);
}
} // namespace tov
