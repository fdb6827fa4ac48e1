#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Image;
class Label;
class Slider;

// Base of the displays of how a match stands.
class MiniGame_ProgressionDisplay : public Component
{
public:
    virtual void ValueUpdated(float /*value*/) {}
    void UpdateRank(int /*rank*/, bool /*showTextUpdate*/) {}
};

// The clock and the tug-of-war bar of a Multi match. A second fill shows a change at once, and the bar follows once
// the scores have been still for a second.
class MiniGame_MultiProgressionDisplay : public MiniGame_ProgressionDisplay
{
public:
    void ValueUpdated(float value) override;

    Ref<Image> _multiProgressionFillImage;
    Ref<Image> _multiProgressionBurstScoreFillImage;
    Ref<Slider> _slider;
    Ref<Label> _multitimerText;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void MoveBar(float value);

    RoutineHandle _delayedFill;
};

// The gauge that fills up to the energy duel.
class MiniGame_EnergyProgressionDisplay : public Component
{
public:
    // Unless forced, it never goes down.
    void ValueUpdated(float newValue, float maxValue, bool forcedValue);

    Ref<Image> _fillImage;

private:
    void OnCreate() override;

    float _shownShare = 0;
};
} // namespace tov
