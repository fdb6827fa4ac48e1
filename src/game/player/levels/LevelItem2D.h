#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class ExperienceCounter;

// The level and the xp within it, in figures, kept in step with the HUD's xp counter.
class LevelItem2D : public Component
{
public:
    void UpdateView();

    Ref<Image> _levelFillImage;
    Ref<Label> _xpTxt;
    Ref<Label> _levelText;
    // The HUD's unless set.
    Ref<ExperienceCounter> _counter;

private:
    void OnEnable() override;
};

// A badge and a bar, 130 high and as wide as the parent makes it.
kit::Node<LevelItem2D> AddLevelItem2D(const kit::Box& parent);
} // namespace tov
