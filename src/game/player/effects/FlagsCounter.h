#pragma once

#include "engine/animation/Tween.h"
#include "game/kit/Kit.h"

namespace tov
{
// The flags earned towards the journey's next point. It bounces in each time it is shown.
class FlagsCounter : public Component
{
public:
    void Populate(int count);

    Ref<Label> _countTxt;

private:
    void OnEnable() override;
    void OnDisable() override { popinTween.Kill(); }

    Tween popinTween;
};

kit::Node<FlagsCounter> AddFlagsCounter(const kit::Box& parent);
} // namespace tov
