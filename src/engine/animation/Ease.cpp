/*
 * Maps progress to a blend for standard eases, flashes and curves. Only the "In" form of a family
 * is stored, and the position of an ease in the enum selects both the family and the way it is
 * mirrored, so the enum and the table must change together.
 */
#include "engine/animation/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tov
{
namespace
{

constexpr float HalfTurn = std::numbers::pi_v<float>;

float Back(float t)
{
    constexpr float Overshoot = 1.70158f;
    return t * t * ((Overshoot + 1) * t - Overshoot);
}

float Elastic(float t)
{
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * HalfTurn / 3);
}

// Four parabolas, each a quarter as high as the next.
float Bounce(float t)
{
    // Runs from 2.75 down to 0 as t rises. Neighbouring arcs meet at a height of 0, at 1, 2 and
    // 2.5.
    const float fall = (1 - t) * 2.75f;
    const auto arc = [fall](float centre, float height) { return height - (fall - centre) * (fall - centre); };
    if (fall < 1)
        return arc(0, 1);
    if (fall < 2)
        return arc(1.5f, 0.25f);
    if (fall < 2.5f)
        return arc(2.25f, 0.0625f);
    return arc(2.625f, 0.015625f);
}

// The "In" form of each family, in the order of Ease. The other two forms are mirror images of it.
constexpr std::array<float (*)(float), 10> Families = {
    [](float t) { return 1 - std::cos(t * HalfTurn / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Back,
    Elastic,
    Bounce,
};

} // namespace

float Evaluate(Ease ease, float progress)
{
    // Exact ends matter: the exponential family would give 2^-10 at 0.
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    if (ease == Ease::Linear)
        return progress;

    // InOutCubic is 9, so the index is 8: family 2, form 2. Progress of 0.75 then gives 1 - 0.125
    // / 2 = 0.9375.
    const size_t index = static_cast<size_t>(ease) - 1;
    const auto in = Families[index / 3];
    switch (index % 3)
    {
    case 0: return in(progress);
    case 1: return 1 - in(1 - progress);
    default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
    }
}

float Evaluate(const Easing& easing, float progress)
{
    if (const auto* ease = std::get_if<Ease>(&easing))
        return Evaluate(*ease, progress);
    // With a count of 2, progress of 0.25, 0.5 and 1 gives 0.5, 1 and 0.
    if (const auto* flashes = std::get_if<Flashes>(&easing))
        return 1 - std::abs(1 - std::fmod(progress * static_cast<float>(flashes->count), 2.0f));
    const auto& curve = std::get<Curve>(easing);
    return curve.Evaluate(progress * curve.EndTime());
}

} // namespace tov
