#pragma once

#include "engine/animation/Curve.h"

#include <variant>

namespace tov
{

// The standard easing curves. "In" starts gently, "Out" ends gently.
// clang-format off
enum class Ease
{
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// An ease that runs to the end value and back `count` times in all: an even count finishes where it began.
struct Flashes
{
    int count = 2;
};

// Any way of turning progress (0 to 1) into a blend: a standard ease, flashes or a curve.
using Easing = std::variant<Ease, Flashes, Curve>;

float Evaluate(Ease ease, float progress);
float Evaluate(const Easing& easing, float progress);

} // namespace tov
