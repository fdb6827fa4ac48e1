/*
 * Answers ray and point queries by walking through all enabled colliders, rays for the 3D ones and
 * points for the flat ones. The single-ray and line forms both rest on CastRayThrough, which sorts
 * its hits by distance.
 */
#include "engine/physics/Casts.h"

namespace tov::physics
{
namespace
{

bool IsOn(const Collider& collider, std::uint32_t layers)
{
    return (layers >> collider.GetObject().Layer() & 1u) != 0;
}

// A test against the sphere round the volume, which dismisses nearly all colliders in a few operations.
bool PassesNear(const Ray& ray, const Volume& volume)
{
    // For a unit direction the cross product is as long as the distance from the centre to the
    // ray's line, and the half size as long as that to a box's corner. Both stay squared to spare
    // the roots.
    const Vec3 across = glm::cross(volume.center - ray.origin, ray.direction);
    return glm::dot(across, across) <= glm::dot(volume.halfSize, volume.halfSize);
}

} // namespace

std::vector<RayHit> CastRayThrough(const Ray& ray, float maxDistance, std::uint32_t layers)
{
    // Made unit length so that distances come out in world units. CastLine can thus pass its bare
    // difference and use its length as the limit.
    const Ray unitRay{ray.origin, Normalized(ray.direction)};
    if (unitRay.direction == Vec3(0))
        return {};
    std::vector<RayHit> hits;
    for (Collider* collider : Collider::AllEnabled())
    {
        if (collider->IsFlat() || !IsOn(*collider, layers))
            continue;
        const Volume& volume = collider->WorldVolume();
        const auto entry = PassesNear(unitRay, volume) ? volume.Cast(unitRay) : std::nullopt;
        if (entry && entry->distance <= maxDistance)
            hits.push_back({collider, unitRay.At(entry->distance), entry->normal, entry->distance});
    }
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, std::uint32_t layers)
{
    const auto hits = CastRayThrough(ray, maxDistance, layers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<RayHit> CastLine(Vec3 from, Vec3 to, std::uint32_t layers)
{
    return CastRay({from, to - from}, glm::distance(from, to), layers);
}

Collider* ColliderAt(Vec2 point, std::uint32_t layers)
{
    Collider* front = nullptr;
    for (Collider* collider : Collider::AllEnabled())
    {
        if (!collider->IsFlat() || !IsOn(*collider, layers) || !collider->WorldVolume().Contains(Vec3(point, 0)))
            continue;
        // On equal z the collider listed first stays.
        if (!front || collider->GetObject().Position().z < front->GetObject().Position().z)
            front = collider;
    }
    return front;
}

} // namespace tov::physics
