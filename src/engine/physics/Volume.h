#pragma once

#include "core/Math.h"

namespace tov
{

// A box, a sphere or an upright capsule, placed in some space.
struct Volume
{
    enum class Shape
    {
        Box,
        Sphere,
        Capsule
    };

    // Where a ray enters.
    struct Entry
    {
        float distance = 0;
        Vec3 normal;
    };

    Shape shape = Shape::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfSize; // Of the box round it. For the round shapes x is the radius.

    // A round shape stays round: it takes the largest of the scales across it.
    Volume Scaled(Vec3 scale) const;
    Bounds Enclosure() const;
    bool Contains(Vec3 point) const;
    // Nothing for a ray that starts inside.
    std::optional<Entry> Cast(const Ray& ray) const;
    // From a capsule's middle to the centre of either cap; 0 for a sphere.
    float HalfShaft() const { return std::max(halfSize.y - halfSize.x, 0.f); }

    bool operator==(const Volume&) const = default;
};

} // namespace tov
