#pragma once

#include "game/player/hud/UIRessourceCounter.h"

namespace tov
{
class Image;
class LevelUpController;

// The level badge and its gauge. Its own "front" xp and level advance one particle at a time, and it asks for a
// level-up page at each boundary that a gain crosses.
class ExperienceCounter : public UIRessourceCounter
{
public:
    void Init() override;
    void HandleChanged(int amount, Ref<Object> sourceOfGain) override;
    void OnParticleAttractedComplete() override;

    int LevelReached() const { return _levelReached; }
    int FrontXp() const { return _frontXp; }
    void RefreshGaugeAndLevel();
    // The progress of the front xp in the front level, which may exceed 1.
    float GetFillAmount() const;
    // The start of the gauge lies under the badge.
    static float GetFillAmountCalibrated(float rawAmount) { return 0.21f + 0.79f * rawAmount; }

    Event<> OnParticuleAttractEvent;

    // Its {0} is the level.
    std::string _textFormatTranslationKey;
    Ref<Image> _experienceFill;

private:
    void OnCreate() override;
    void SpawnIncreaseParticles(int nb, Ref<Object> sourceOfGain) override;
    void OnIslandLoaded();
    void RefreshFrontLevel();
    void QueueLevelUps(int totalXp);
    bool HasOutgrown(int level, int xp) const;
    void StepUpLevel();
    void ShowLevel(int level);
    void UpdateExperienceGauge();

    // Empty until the island has started.
    Ref<LevelUpController> _levelUpController;
    int _levelReached = 1;
    int _frontXp = 0;
};
} // namespace tov
