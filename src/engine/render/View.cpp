#include "engine/render/View.h"

#include <algorithm>

namespace tov
{

View::View(const Mat4& pose, bool orthographic, Vec2 halfSize, float nearDistance, float farDistance)
    : eye(pose[3]), right(pose[0]), up(pose[1]), forward(pose[2]), orthographic(orthographic), halfSize(halfSize),
      nearDistance(nearDistance), farDistance(farDistance)
{
    const float range = farDistance - nearDistance;
    projection[0].x = 1 / halfSize.x;
    projection[1].y = 1 / halfSize.y;
    projection[2].z = orthographic ? 2 / range : (farDistance + nearDistance) / range;
    projection[3].z = orthographic ? -(farDistance + nearDistance) / range : -2 * farDistance * nearDistance / range;
    projection[orthographic ? 3 : 2].w = 1;
    viewProjection = projection * glm::inverse(pose);

    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis)
    {
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool View::Sees(const Bounds& bounds) const
{
    const Vec3 half = (bounds.max - bounds.min) * 0.5f;
    const Vec3 center = bounds.min + half;
    return std::ranges::all_of(planes, [&](const Vec4& plane) {
        const Vec3 normal(plane);
        return glm::dot(normal, center) + glm::dot(glm::abs(normal), half) + plane.w >= 0;
    });
}

Vec3 View::PointAt(Vec2 place, float distance) const
{
    const Vec2 offset = place * halfSize * (orthographic ? 1 : distance);
    return eye + right * offset.x + up * offset.y + forward * distance;
}

} // namespace tov
