/*
 * Works out scaling, bounds, containment and ray entry for volumes. Containment and casting first
 * carry the point or ray into the volume's own space, centred and unrotated, so the helpers only
 * deal with shapes about the origin. Spheres and capsules share one path, a sphere being a capsule
 * whose shaft has length 0.
 */
#include "engine/physics/Volume.h"

namespace tov
{
namespace
{

// Where a ray from outside meets a sphere about the origin. The direction need not be of unit length.
std::optional<float> CastOnBall(Vec3 origin, Vec3 direction, float radius)
{
    const float speed = glm::dot(direction, direction);
    const float approach = -glm::dot(origin, direction);
    // Also turns away a zero direction, which would divide by zero below. A ray that starts inside
    // and heads for the centre passes, and gets a negative distance.
    if (approach <= 0)
        return std::nullopt;
    const Vec3 nearest = origin + direction * (approach / speed);
    const float depth = radius * radius - glm::dot(nearest, nearest);
    if (depth < 0)
        return std::nullopt;
    // From (0, 0, -5) along (0, 0, 2) at radius 1, speed is 4 and approach 10, so the hit is at
    // 2.5 - 0.5 = 2 directions.
    return approach / speed - std::sqrt(depth / speed);
}

std::optional<float> CastOnCapsule(const Ray& ray, float radius, float halfShaft)
{
    const Vec3 level(1, 0, 1);
    auto nearest = CastOnBall(ray.origin * level, ray.direction * level, radius);
    // The flattened ray meets an endless cylinder, so a hit beyond the shaft's ends is dropped and
    // left to the caps. A vertical ray flattens to nothing and can only meet caps.
    if (nearest && (*nearest < 0 || std::abs(ray.At(*nearest).y) > halfShaft))
        nearest.reset();
    for (const float cap : {-halfShaft, halfShaft})
    {
        const auto distance = CastOnBall(ray.origin - Vec3(0, cap, 0), ray.direction, radius);
        if (distance && (!nearest || *distance < *nearest))
            nearest = distance;
    }
    return nearest;
}

Vec3 FromShaft(Vec3 point, float halfShaft)
{
    return point - Vec3(0, std::clamp(point.y, -halfShaft, halfShaft), 0);
}

Vec3 NearestFace(Vec3 point, Vec3 halfSize)
{
    const Vec3 gap = halfSize - glm::abs(point);
    const int axis = gap.x <= gap.y && gap.x <= gap.z ? 0 : gap.y <= gap.z ? 1 : 2;
    Vec3 normal;
    normal[axis] = point[axis] < 0 ? -1 : 1;
    return normal;
}

} // namespace

Volume Volume::Scaled(Vec3 scale) const
{
    Volume scaled = *this;
    scaled.center *= scale;
    scaled.halfSize *= glm::abs(scale);
    if (shape == Shape::Box)
        return scaled;
    const Vec3 half = scaled.halfSize;
    const float radius = std::max({half.x, half.z, shape == Shape::Sphere ? half.y : 0});
    // The height never falls below the radius: a capsule of half size (0.5, 1, 0.5) scaled by (3,
    // 1, 1) becomes (1.5, 1.5, 1.5).
    scaled.halfSize = {radius, std::max(half.y, radius), radius};
    return scaled;
}

Bounds Volume::Enclosure() const
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 reach = shape == Shape::Box ? glm::abs(axes[0]) * halfSize.x + glm::abs(axes[1]) * halfSize.y +
                                                 glm::abs(axes[2]) * halfSize.z
                                           : glm::abs(axes[1]) * HalfShaft() + halfSize.x;
    return {center - reach, center + reach};
}

bool Volume::Contains(Vec3 point) const
{
    const Vec3 local = glm::conjugate(rotation) * (point - center);
    if (shape == Shape::Box)
        return Bounds{-halfSize, halfSize}.Contains(local);
    return glm::length(FromShaft(local, HalfShaft())) <= halfSize.x;
}

std::optional<Volume::Entry> Volume::Cast(const Ray& ray) const
{
    const Quat back = glm::conjugate(rotation);
    // Turning keeps lengths, so a distance found here holds for the ray outside too.
    const Ray local{back * (ray.origin - center), back * ray.direction};
    const bool isBox = shape == Shape::Box;
    const auto distance =
        isBox ? Bounds{-halfSize, halfSize}.Cast(local) : CastOnCapsule(local, halfSize.x, HalfShaft());
    if (!distance || Contains(ray.origin))
        return std::nullopt;
    const Vec3 point = local.At(*distance);
    const Vec3 normal = isBox ? NearestFace(point, halfSize) : Normalized(FromShaft(point, HalfShaft()));
    return Entry{*distance, rotation * normal};
}

} // namespace tov
