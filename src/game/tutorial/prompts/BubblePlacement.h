#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace tov
{
class App_Prompt_Lite;
class Rect;

// The height between low and high, nearest the wanted one, at which a box that spans `extent` about a height of zero
// meets none of the others; nothing if there is none. Heights go by `step` from the wanted one, which is first
// brought between the bounds.
std::optional<float> ClearHeight(Box2 extent, float wanted, float low, float high, const std::vector<Box2>& others,
                                 float step);

// Keeps the guide's light bubble off the words in sight, off the element that its step lifts and off what it points
// at in the world: it stands at the height nearest the one its step asks for where it covers none of them, and goes
// back there once they have gone. Where no height is clear, it stands where its step put it.
// It looks again every frame, and whenever the screen is laid out anew, for another window or other words.
class Tutorial_BubblePlacement : public Component
{
public:
    static Tutorial_BubblePlacement& AddTo(App_Prompt_Lite& prompt, float wanted);

    // Room kept between the bubble and the words round it, and the bubble and the edges of the screen, in units.
    static constexpr float WordMargin = 6;
    static constexpr float EdgeMargin = 8;
    // The element that a step lifts has its ring and arrow round it, and the arrow bobs.
    static constexpr float LiftedMargin = 48;
    // How high an arrow in the world bobs above its place, in the world's units.
    static constexpr float ArrowBob = 0.6f;
    // How finely the heights are tried, in units.
    static constexpr float Step = 8;

    // From the middle of the screen, in units.
    float _wanted = 0;
    Ref<Rect> _bubble;

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void Place();

    bool _placing = false;
};
} // namespace tov
