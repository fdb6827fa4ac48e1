/*
 * Plays a change of one resource on its label, after the profile has taken it in, so the final
 * number is read from PlayerManager and not computed. A gain sends out particles, and each arrival
 * moves the label until the last one sets the exact total. A loss changes the label at once, with
 * a shake and a flash. Both end in UpdateBusy, which clears the busy flag when the closing burst
 * is over.
 */
#include "game/player/hud/UIRessourceCounter.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
constexpr float SecondsBetweenParticles = 0.065f;

// Objects under a canvas are converted by that canvas, others by the main camera. Without a source
// or a camera the particles start from the middle of the screen.
Vec2 ScreenPointOf(Ref<Object> source)
{
    if (!source)
        return Screen::Size() / 2.f;
    if (const Canvas* canvas = source->GetInParents<Canvas>())
        return canvas->WorldToScreen(source->Position());
    const Camera* camera = Camera::Main();
    return camera ? Vec2(camera->WorldToScreen(source->Position())) : Screen::Size() / 2.f;
}
} // namespace

void UIRessourceCounter::SoundParams::Play() const
{
    if (Clip && Audio_Manager::Instance())
        Audio_Manager::Instance()->PlaySoundEffect(Clip, VolumeScale, random::Range(PitchRange.x, PitchRange.y));
}

void UIRessourceCounter::Init()
{
    _startLabelLocalPosition = _valueField->GetRect().AnchoredPosition();
    _startLabelColor = _valueField->_color;
    ShowValue(GetCurrentResourceAmount());
}

int UIRessourceCounter::GetCurrentResourceAmount() const
{
    if (!PlayerManager::Exists())
        return 0;
    switch (_gainType)
    {
    case tov::GainType::SEED: return PlayerManager::Instance()->Seeds();
    case tov::GainType::TICKET: return PlayerManager::Instance()->Tickets();
    case tov::GainType::LEVEL:
    // The xp counter's label shows a level, so XP yields the level and not the points.
    case tov::GainType::XP: return PlayerLevel();
    }
    return -1;
}

void UIRessourceCounter::RequestShop(const std::string& shopType)
{
    AppManager::Instance()->_shop_Manager->RequestShopOpening(shopType);
}

void UIRessourceCounter::HandleChanged(int amount, Ref<Object> sourceOfGain)
{
    _isBusy = true;
    // The routine of an earlier change could otherwise clear the busy flag while this one plays.
    _endOfBusy.Stop();
    _currentTextPunchScale = _textPunchParams.StrengthFor(amount);
    _currentIconPunchScale = _iconScaleParams.StrengthFor(amount);
    _targetAmount = GetCurrentResourceAmount();
    if (amount > 0)
        SpawnIncreaseParticles(amount, sourceOfGain);
    else
        ShowDecrease(amount);
}

void UIRessourceCounter::SetStartParticlesPosition(Ref<Object> sourceOfGain)
{
    const Vec3 start(ScreenPointOf(sourceOfGain), 0);
    for (const Ref<ParticleEmitter>& effect :
         {_sequenceParticles.RessourceImageParticleSys, _sequenceParticles.StartIncreaseParticleSys})
        if (effect)
            effect->GetObject().SetPosition(start);
}

void UIRessourceCounter::SpawnIncreaseParticles(int nb, Ref<Object> sourceOfGain)
{
    SetStartParticlesPosition(sourceOfGain);
    const int count = std::clamp(nb, 1, _maxParticles);
    // An immediate change may come while particles are still on their way.
    _waitedParticles = std::max(_waitedParticles, 0) + count;
    // A gain of 250 with a limit of 100 sends 100 particles worth 2 each. The first 99 add 198,
    // and the last one sets the target, which covers the remaining 52. A gain of 30 sends 30
    // particles worth 1.
    _increaseRatio = std::max(nb / _maxParticles, 1);

    ParticleEmitter& flying = *_sequenceParticles.RessourceImageParticleSys;
    flying._settings.bursts = {{.count = 1, .repeats = count, .interval = SecondsBetweenParticles}};
    flying.Play();
    PlayBurst(_sequenceParticles.StartIncreaseParticleSys);
    _spawnSound.Play();
}

void UIRessourceCounter::OnParticleAttractedComplete()
{
    if (--_waitedParticles > 0)
    {
        // The label may already hold the gain, when the counters were shown or an earlier gain ended after the write.
        ShowValue(std::min(_currentValue + _increaseRatio, std::max(_targetAmount, _currentValue)));
    }
    else
    {
        // Rounding, the particle limit and overlapping gains can all leave the steps short of the
        // total, so the last arrival doesn't add but sets it.
        ShowValue(_targetAmount);
        EndIncrease();
    }
    Flash(_increaseAmountTextColor, _colorLerpDurationPerUnit, 0.5f);
    _textPunchParams.Play(_valueField->GetObject(), _currentTextPunchScale);
    PunchIcon();
    _collectSound.Play();
}

void UIRessourceCounter::EndIncrease()
{
    // Marks that nothing is in flight. The next gain counts from 0, not from -1.
    _waitedParticles = -1;
    PlayBurst(_sequenceParticles.EndIncreaseParticleSys);
    _endOfBusy = Start(UpdateBusy(_sequenceParticles.EndIncreaseParticleSys));
}

void UIRessourceCounter::ShowDecrease(int amount)
{
    // A shake or a flash cut short would leave the number off its place or tinted.
    Object& number = _valueField->GetObject();
    // The running tweens have to stop before the colour and place are put back, or they would
    // overwrite both. The opacity is kept as it is.
    tween::Kill(number);
    _valueField->_color = _startLabelColor.WithAlpha(_valueField->_color.a);
    Flash(_decreaseAmountTextColor, _changeValueDuration / 2, _changeValueDuration / 2);
    _valueField->GetRect().SetAnchoredPosition(_startLabelLocalPosition);
    _decreaseShakeParams.Play(number);
    if (_sequenceParticles.DecreaseParticleSys)
        _sequenceParticles.DecreaseParticleSys->Play();

    // An earlier gain ended on a total that may already include this loss.
    const bool moreToCome = CurrencyHolderCanvas::Instance()->IsQueued(_gainType);
    // The target includes changes that are still queued. With 50 shown, a loss of 20 and a queued
    // gain of 5, the profile holds 35: the label goes to 30 now, and the gain then brings it to
    // 35.
    ShowValue(moreToCome ? std::max(_currentValue + amount, 0) : _targetAmount);
    _endOfBusy = Start(UpdateBusy(_sequenceParticles.DecreaseParticleSys));
}

Routine UIRessourceCounter::UpdateBusy(Ref<ParticleEmitter> burst)
{
    co_await Until([burst] { return !burst || !burst->IsAlive(); });
    // When a loss was played while gain particles were in flight, the counter stays busy, and the
    // end of that gain clears the flag.
    _isBusy = _waitedParticles > 0;
}

void UIRessourceCounter::ShowValue(int value)
{
    _currentValue = value;
    _valueField->SetText(std::to_string(value));
}

void UIRessourceCounter::Flash(Color color, float secondsThere, float secondsBack)
{
    // The opacity belongs to the fades.
    const auto tint = [label = _valueField](Color now) { label->_color = now.WithAlpha(label->_color.a); };
    // Two flashes at once would both write the label's colour. The new one starts from whatever
    // tint the old one left.
    _flash.Kill();
    _flash = tween::Sequence(*_valueField)
                 .Then(tween::Blend(*_valueField, _valueField->_color, color, secondsThere, tint))
                 .Then(tween::Blend(*_valueField, color, Color{}, secondsBack, tint));
}

void UIRessourceCounter::PunchIcon()
{
    if (_scaleIcon)
        _iconScaleParams.Play(*_icon, _currentIconPunchScale);
}

void UIRessourceCounter::PlayBurst(Ref<ParticleEmitter> burst)
{
    if (!burst)
        return;
    burst->_settings.colors = {_firstParticleColor, _secondParticleColor};
    burst->_settings.colorMode = _gradientMode;
    burst->Play();
}
} // namespace tov
