#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class Impact;
class UIAnimationWithParticules;

// Celebrates a building at its last level with what it does in the real world, and hands out its rare orb.
class Impact_CongratsDisplay : public Component
{
public:
    Task<> Initialize(Ref<Impact> impact);
    void Collect();

    Ref<Object> _holder;
    Ref<Image> _impactBackground;
    Ref<Image> _impactIcon;
    Ref<Image> _impactIconBackground;
    // What this building adds, and where.
    Ref<Label> _donationText;
    Ref<Label> _realImpactCountText;
    Ref<Label> _realImpactText;
    Ref<Label> _impactLocalisationText;
    // What everybody has done so far.
    Ref<Label> _donationCountText;
    // What collecting will add to that.
    Ref<Label> _addedCountText;
    Ref<Label> _donationInfoText;
    Ref<UIAnimationWithParticules> _chestAnimation;
    // One for each kind of impact, in the order of their values.
    std::array<Color, 4> _impactColor{};

private:
    Ref<Impact> _currentImpact;
};

Impact_CongratsDisplay& AddCongratulations(Object& scene);
} // namespace tov
