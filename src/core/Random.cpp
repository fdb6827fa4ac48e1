/*
 * Turns one 64-bit state into integers, floats and points; each draw advances the state through
 * Next, so the seed and the order of calls fix the results.
 */
#include "core/Random.h"

#include <random>

namespace tov
{
Random& Random::Shared()
{
    static Random shared(std::random_device{}());
    return shared;
}

std::uint64_t Random::Next()
{
    // SplitMix64.
    std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

float Random::Unit()
{
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and nothing rounds
    // up to 1.
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

int Random::Range(int low, int end)
{
    if (end <= low)
        return low;
    const auto count = static_cast<std::uint64_t>(std::int64_t{end} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % count));
}

Vec2 Random::InCircle()
{
    const float angle = Range(0.f, 2 * Pi);
    // Without the square root the points would crowd towards the centre.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Unit());
}

Vec3 Random::InSphere()
{
    while (true)
    {
        const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (glm::dot(point, point) <= 1)
            return point;
    }
}
} // namespace tov
