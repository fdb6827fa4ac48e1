#pragma once

#include "core/Math.h"

#include <span>
#include <vector>

namespace tov
{

// The bare geometry of one primitive: convex polygons, clockwise as seen from outside.
struct Shape
{
    struct Polygon
    {
        std::vector<uint32_t> corners;
        // Which segment of the profile or path it belongs to, and which side of it; ends have side 0.
        int band = 0;
        int side = 0;
    };

    std::vector<Vec3> points;
    std::vector<Polygon> polygons;
};

// The primitives of model recipes. Unless said otherwise they are centred on the y axis and stand on y = 0.
namespace shapes
{

// The top is the bottom scaled by taper (along x and z); bevel cuts the upright and the top edges.
Shape Box(Vec3 size, Vec2 taper, float bevel);
// One face, seen from above.
Shape Plane(Vec2 size);
// A profile of (radius, height) points turned about the y axis, with a flat side facing +z.
Shape Lathe(std::span<const Vec2> profile, int sides, float arcDegrees = 360);
// Centred on the origin.
Shape Ball(Vec3 radii, int sides);
Shape Dome(Vec3 radii, int sides);
// Lies flat, centred on the origin.
Shape Torus(float radius, float thickness, int sides, float arcDegrees);
// A tube along a path, its radius going from radii.x to radii.y.
Shape Rod(std::span<const Vec3> path, Vec2 radii, int sides);
// An outline of (x, y) points, given a depth centred on z = 0. It may be concave but must not cross itself.
Shape Extrusion(std::span<const Vec2> outline, float depth);
// An outline of (x, z) points, given a height.
Shape Slab(std::span<const Vec2> outline, float height);

// Pushes every point by up to the amount, the same way for the same seed.
void Roughen(Shape& shape, float amount, uint32_t seed);
// A number from -1 to 1 that depends on the seed alone.
float Noise(uint32_t seed);

} // namespace shapes
} // namespace tov
