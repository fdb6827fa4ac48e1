#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace tov
{
class Graphic;
class Group;

// Fades a set of images and texts together.
class FadeAlpha : public Component
{
public:
    // Takes over from a fade under way, whose callback still comes. With nothing to fade there is no callback.
    void Fade(bool fadeIn, std::function<void()> callback = {});
    // To 1 or 0, whatever the range.
    void FadeInstant(bool fadeIn);

    std::vector<Ref<Graphic>> _imagesToFade;
    std::vector<Ref<Graphic>> _textsToFade;
    // If set, it lets the pointer through while faded out.
    Ref<Group> _pointerGroup;
    float _duration = 0.5f;
    // The opacity when faded out, and when faded in.
    Vec2 _alphaRange{0, 1};
    Ease _fadeEase = Ease::InOutSine;

private:
    std::vector<Graphic*> Targets() const;
    void Begin(bool fadeIn);

    std::vector<Tween> _fades;
};
} // namespace tov
