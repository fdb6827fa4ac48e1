#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/arena/hud/MiniGame_ProgressionDisplay.h"

namespace tov
{
class Tween;

// The score, the lives and the medal that fills up to the next flag, in a match played alone.
class MiniGame_SoloProgressionDisplay : public MiniGame_ProgressionDisplay
{
public:
    void InitializeLife(float lifeCount);
    void LoseLife(float lifeLoseAmount) { SetLife(_currentLife - lifeLoseAmount); }
    void SetLife(float newLifeValue);

    using MiniGame_ProgressionDisplay::ValueUpdated;
    // Fills the medal.
    void ValueUpdated(float value, float maxValue);
    void GlobalScoreUpdated(float value);
    // Rings the medal, and then lets a flag fly unless none was gained.
    void PlayMedalAnimation(int flagsGained = 1);
    void FlagsLoot();
    void SeedsLoot();

    Ref<Label> _globalScoreText;
    Ref<Image> _medalIcon;
    Ref<Image> _medalIconBackground;
    Template _flagLootFeedbackTemplate;
    Template _seedLootFeedbackTemplate;
    Ref<Object> _avatarFlagTarget;
    // In degrees, turns and seconds.
    float _medalIconShakeIntensity = 15;
    int _medalIconNumberShake = 10;
    float _medalIconShakeDuration = 0.75f;

    Ref<Object> _lifeHolder;
    Ref<Image> _heartImage;
    SpritePtr _idleHeartSprite;
    SpritePtr _loseLifeHeartSprite;
    Ref<Object> _lifeSlotsHolder;
    Template _dividerSlotTemplate;
    Ref<Image> _lifeFillImage;
    // The trail behind the life bar.
    Ref<Image> _lifeFillGreyImage;

private:
    void OnCreate() override;
    void AnimateLife();
    Tween Ring(Object& part) const;
    Object& Launch(const Template& loot, std::string name);
    float LifeShare() const { return _maxLife > 0 ? _currentLife / _maxLife : 0; }

    float _currentLife = 0;
    float _maxLife = 0;
};
} // namespace tov
