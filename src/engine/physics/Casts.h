#pragma once

#include "engine/physics/Collider.h"

#include <limits>

// Questions to the enabled colliders, triggers included, as they stand at this moment. `layers` is a mask.
namespace tov::physics
{

constexpr std::uint32_t AllLayers = ~0u;
constexpr float NoLimit = std::numeric_limits<float>::infinity();

struct RayHit
{
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    Object& GetObject() const { return collider->GetObject(); }
};

// The nearest 3D collider that the ray enters from outside.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = NoLimit, std::uint32_t layers = AllLayers);
// All of them, the nearest first.
std::vector<RayHit> CastRayThrough(const Ray& ray, float maxDistance = NoLimit, std::uint32_t layers = AllLayers);
std::optional<RayHit> CastLine(Vec3 from, Vec3 to, std::uint32_t layers = AllLayers);
// The 2D collider over a point of the xy plane; of several, the one whose object has the lowest z.
Collider* ColliderAt(Vec2 point, std::uint32_t layers = AllLayers);

} // namespace tov::physics
