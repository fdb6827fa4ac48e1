/*
 * Shows the state of a match played alone and animates its gains and losses. A loss becomes a new
 * absolute count in SetLife, which stops at zero and starts the heart routine with the share that
 * is left. InitializeLife has to come first, because the share is zero until a maximum is known. A
 * gained flag rings the medal, and the end of that ring launches the flying flag.
 */
#include "game/arena/hud/MiniGame_SoloProgressionDisplay.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/arena/hud/LifeHeart.h"
#include "game/arena/match/Arena_Progression.h"

namespace tov
{
void MiniGame_SoloProgressionDisplay::OnCreate()
{
    _lifeFillImage->_fillAmount = 1;
    _lifeFillGreyImage->_fillAmount = 1;
    _heartImage->SetSprite(_idleHeartSprite);
    _medalIcon->_fillAmount = 0;
    GlobalScoreUpdated(0);
    // Clears the count alone and leaves the bar as it was drawn.
    Arena_Progression::OnGameEnded.Add(*this, [this] { _currentLife = 0; });
}

void MiniGame_SoloProgressionDisplay::InitializeLife(float lifeCount)
{
    _currentLife = lifeCount;
    _maxLife = lifeCount;
    // A fraction still gets its divider: 2.5 lives make three, at 0, 1 and 2.
    for (float life = 0; life < lifeCount; ++life)
        Instantiate(_dividerSlotTemplate, *_lifeSlotsHolder, "Divider");
    _lifeFillImage->_fillAmount = LifeShare();
    _lifeFillGreyImage->_fillAmount = LifeShare();
}

void MiniGame_SoloProgressionDisplay::SetLife(float newLifeValue)
{
    _currentLife = std::max(newLifeValue, 0.f);
    AnimateLife();
}

void MiniGame_SoloProgressionDisplay::AnimateLife()
{
    tween::ShakePosition(*_lifeHolder, 15, 0.15f, {.vibrato = 15});
    Start(BeatLifeHeart({_heartImage, _idleHeartSprite, _loseLifeHeartSprite, _lifeFillImage, _lifeFillGreyImage},
                        LifeShare()));
}

void MiniGame_SoloProgressionDisplay::ValueUpdated(float value, float maxValue)
{
    _medalIcon->_fillAmount = Clamp01(value / maxValue);
}

void MiniGame_SoloProgressionDisplay::GlobalScoreUpdated(float value)
{
    _globalScoreText->SetText(fmt::to_string(value));
}

void MiniGame_SoloProgressionDisplay::PlayMedalAnimation(int flagsGained)
{
    tween::Kill(_medalIcon->GetObject());
    tween::Kill(_medalIconBackground->GetObject());
    // Ring divides by this number, so zero turns must stop here; no flag flies then either.
    if (_medalIconNumberShake <= 0)
        return;
    Ring(_medalIconBackground->GetObject());
    const Tween ringing = Ring(_medalIcon->GetObject());
    // Both parts ring, but the flag hangs on the medal's ring alone, so one flag flies for each
    // call.
    if (flagsGained != 0)
        ringing.OnComplete(*this, &MiniGame_SoloProgressionDisplay::FlagsLoot);
}

Tween MiniGame_SoloProgressionDisplay::Ring(Object& part) const
{
    // With the defaults each turn takes 0.75 / 10 = 0.075 seconds: nine swings between 15 and -15
    // degrees, and a tenth back to upright.
    const float turnSeconds = _medalIconShakeDuration / static_cast<float>(_medalIconNumberShake);
    const TweenSequence turns = tween::Sequence(part);
    for (int turn = 0; turn < _medalIconNumberShake - 1; ++turn)
        turns.Then(tween::RotateLocal(
            part, {0, 0, turn % 2 == 0 ? _medalIconShakeIntensity : -_medalIconShakeIntensity}, turnSeconds));
    return turns.Then(tween::RotateLocal(part, {}, turnSeconds));
}

Object& MiniGame_SoloProgressionDisplay::Launch(const Template& loot, std::string name)
{
    // Loot starts on the medal at scale zero, so the first scale tween makes it grow out of it.
    return Instantiate(loot, GetObject(), std::move(name)).SetPosition(_medalIcon->GetObject().Position()).SetScale(0);
}

void MiniGame_SoloProgressionDisplay::FlagsLoot()
{
    Object& flag = Launch(_flagLootFeedbackTemplate, "FlyingFlag");
    // Fade and flight take 1.5 seconds, but growing and shrinking take 0.375 each, so the flag has
    // shrunk to nothing halfway along. It is destroyed as the flight ends.
    tween::Fade(Group::Of(flag), 0, 1.5f);
    tween::Sequence(flag)
        .Then(tween::Scale(flag, 1, 0.375f).SetEase(Ease::OutQuint))
        .Then(tween::Scale(flag, 0, 0.375f).SetEase(Ease::InQuint));
    tween::Move(flag, _avatarFlagTarget->Position(), 1.5f);
    flag.Destroy(1.5f);
}

void MiniGame_SoloProgressionDisplay::SeedsLoot()
{
    Object& seed = Launch(_seedLootFeedbackTemplate, "FlyingSeed");
    // The seed grows, rests until second 1, then flies until 2.5 while it shrinks from 1.375 to
    // 2.125. Completion comes with the longest part, the flight, and destroys it.
    tween::Sequence(seed)
        .Then(tween::Scale(seed, 1, 0.375f).SetEase(Ease::OutQuint))
        .At(1, tween::Move(seed, _avatarFlagTarget->Position(), 1.5f))
        .At(1.375f, tween::Scale(seed, 0, 0.75f).SetEase(Ease::InQuint))
        .OnComplete([&seed] { seed.Destroy(); });
}
} // namespace tov
