#pragma once

#include "engine/animation/effects/ParticleSettings.h"
#include "engine/audio/Sound.h"
#include "engine/scene/Component.h"
#include "game/player/effects/JuicinessUtils.h"
#include "game/player/hud/ResourceChange.h"

namespace tov
{
class Label;
class ParticleEmitter;

// One counter of the HUD. It counts a gain up as its particles arrive, and shakes at a loss.
class UIRessourceCounter : public Component
{
public:
    struct Effects
    {
        // The pictures that fly to the counter.
        Ref<ParticleEmitter> RessourceImageParticleSys;
        // The bursts: where they start, at the counter after the last one, and at a loss.
        Ref<ParticleEmitter> StartIncreaseParticleSys;
        Ref<ParticleEmitter> EndIncreaseParticleSys;
        Ref<ParticleEmitter> DecreaseParticleSys;
    };

    struct SoundParams
    {
        void Play() const;

        SoundPtr Clip;
        float VolumeScale = 1;
        Vec2 PitchRange{0.9f, 1.1f};
    };

    // Shows what the player has now.
    virtual void Init();
    // Plays a change that the profile already includes.
    virtual void HandleChanged(int amount, Ref<Object> sourceOfGain);
    // For the attractor: once for each particle.
    virtual void OnParticleAttractedComplete();

    tov::GainType GainType() const { return _gainType; }
    int GetCurrentResourceAmount() const;
    // From the start of a change until its last burst has died out.
    bool IsBusy() const { return _isBusy; }
    void RequestShop(const std::string& shopType);

    tov::GainType _gainType = tov::GainType::SEED;
    Ref<Label> _valueField;
    Ref<Object> _icon;
    int _maxParticles = 100;
    Color _increaseAmountTextColor{0, 1, 0, 1};
    Color _decreaseAmountTextColor{1, 0, 0, 1};
    float _changeValueDuration = 0.5f;
    float _colorLerpDurationPerUnit = 0.5f;
    JuicinessUtils::ShakeParams _decreaseShakeParams;
    bool _scaleIcon = true;
    JuicinessUtils::PunchScaleParams _iconScaleParams;
    JuicinessUtils::PunchScaleParams _textPunchParams;
    Effects _sequenceParticles;
    Color _firstParticleColor;
    Color _secondParticleColor;
    ParticleColorMode _gradientMode = ParticleColorMode::Between;
    SoundParams _collectSound;
    SoundParams _spawnSound;

protected:
    virtual void SpawnIncreaseParticles(int nb, Ref<Object> sourceOfGain);
    void SetStartParticlesPosition(Ref<Object> sourceOfGain);
    void Flash(Color color, float secondsThere, float secondsBack);
    void PunchIcon();
    void EndIncrease();

    int _waitedParticles = -1;

private:
    void ShowDecrease(int amount);
    void ShowValue(int value);
    void PlayBurst(Ref<ParticleEmitter> burst);
    Routine UpdateBusy(Ref<ParticleEmitter> burst);

    // The number's place and colour when the counter was last shown; a loss starts from them.
    Vec2 _startLabelLocalPosition{};
    Color _startLabelColor;
    Vec3 _currentTextPunchScale;
    Vec3 _currentIconPunchScale;
    Tween _flash;
    int _currentValue = 0;
    int _targetAmount = 0;
    // What each particle adds.
    int _increaseRatio = 1;
    bool _isBusy = false;
    RoutineHandle _endOfBusy;
};
} // namespace tov
