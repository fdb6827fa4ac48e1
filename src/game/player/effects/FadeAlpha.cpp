/*
 * Fades a set of graphics in or out, over time or at once. Both ways first go through Begin, which
 * switches the pointer group and stops the running fades, so two fades never pull at the same
 * graphic.
 */
#include "game/player/effects/FadeAlpha.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"

namespace tov
{
void FadeAlpha::Fade(bool fadeIn, std::function<void()> callback)
{
    Begin(fadeIn);
    for (Graphic* graphic : Targets())
        _fades.push_back(tween::Fade(*graphic, fadeIn ? _alphaRange.y : _alphaRange.x, _duration).SetEase(_fadeEase));
    // A timer of its own, not tied to the tweens: killing them in Begin does not cancel it.
    if (callback && !_fades.empty())
        tween::After(*this, _duration, std::move(callback));
}

void FadeAlpha::FadeInstant(bool fadeIn)
{
    Begin(fadeIn);
    for (Graphic* graphic : Targets())
        graphic->_color.a = fadeIn ? 1 : 0;
}

std::vector<Graphic*> FadeAlpha::Targets() const
{
    std::vector<Graphic*> targets;
    // Empty references are skipped, so a list may have gaps.
    for (const auto* list : {&_textsToFade, &_imagesToFade})
        for (const Ref<Graphic>& graphic : *list)
            if (graphic)
                targets.push_back(graphic.Get());
    return targets;
}

void FadeAlpha::Begin(bool fadeIn)
{
    // Switched at the start of the fade, so a panel that is fading out already lets taps through.
    if (_pointerGroup)
        _pointerGroup->_blocksRays = fadeIn;
    for (const Tween& fade : std::exchange(_fades, {}))
        fade.Kill();
}
} // namespace tov
