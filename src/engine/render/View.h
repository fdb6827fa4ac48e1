#pragma once

#include "core/Math.h"

#include <array>

namespace tov
{

// What is seen from one place, worked out once for a frame.
struct View
{
    // The pose has no scale. halfSize is that of the picture: in units when orthographic, else at a distance of 1.
    View(const Mat4& pose, bool orthographic, Vec2 halfSize, float nearDistance, float farDistance);

    bool Sees(const Bounds& bounds) const;
    float DistanceAhead(Vec3 point) const { return glm::dot(point - eye, forward); }
    // The point at a distance ahead under a place of the picture, given from -1 to 1.
    Vec3 PointAt(Vec2 place, float distance) const;

    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    bool orthographic;
    Vec2 halfSize;
    float nearDistance;
    float farDistance;
    Mat4 projection{0};
    Mat4 viewProjection;
    // Facing inwards.
    std::array<Vec4, 6> planes;
};

// The corners of a picture, as PointAt takes them.
inline const std::array<Vec2, 4> PictureCorners{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};

} // namespace tov
