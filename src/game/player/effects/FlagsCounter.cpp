/*
 * Shows a count of flags out of three in a small pill, which pops in from nothing whenever it is
 * enabled.
 */
#include "game/player/effects/FlagsCounter.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tov
{
void FlagsCounter::Populate(int count)
{
    _countTxt->SetText(fmt::format("{}/3", count));
}

void FlagsCounter::OnEnable()
{
    // Starting from 0 makes a repeated showing bounce again, although the last one left the scale
    // at 1.
    popinTween = tween::Scale(GetObject(), 1, 0.5f).From(0).SetEase(Ease::OutBounce);
}

kit::Node<FlagsCounter> AddFlagsCounter(const kit::Box& parent)
{
    const auto pill = parent.Pill("FlagsCounter").Size(200, 84);
    // The pill is for display, so it lets the pointer reach what lies beneath.
    pill->_rayTarget = false;
    auto& counter = pill.Add<FlagsCounter>();
    counter._countTxt = pill.Amount("Flags", "ui/flag", kit::Style::Overlay, 64).Aligned(Align::Center);
    return {counter, pill.Root(), pill.Root()};
}
} // namespace tov
