/*
 * Converts between Euler angles, directions and quaternions, parses colours and casts rays at
 * boxes and planes. Rotation matrix columns are read as the turned x, y and z axes. Cast distances
 * count in lengths of the ray's direction.
 */
#include "core/Math.h"

#include <charconv>
#include <limits>

namespace tov
{
Quat FromEuler(Vec3 degrees)
{
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    // Forward's y is minus the sine of the pitch and level its cosine, so pitch stays between -90
    // and 90.
    Vec3 radians{std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y)};
    // Looking straight up or down, yaw and roll are the same turn.
    if (level < 1e-4f)
        radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};

    // -90 becomes 270, and a rounding error such as -0.0005, which would wrap to 359.9995, becomes
    // 0.
    const auto normalise = [](float angle) {
        const float degrees = Wrap(glm::degrees(angle), 360.f);
        return degrees > 359.999f ? 0 : degrees;
    };
    return {normalise(radians.x), normalise(radians.y), normalise(radians.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0))
        return {};
    // Zero when up is zero or parallel to forward; an axis well away from forward then stands in.
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0))
        x = Normalized(glm::cross(std::abs(z.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0), z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        return std::nullopt;
    // "#ff000080" gives red with an opacity of 128 / 255.
    return text.size() == 7 ? Hex(bits) : Hex(bits >> 8, static_cast<float>(bits & 255) / 255);
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    const Vec3 size = Size();
    // Each turned edge adds its absolute extent: a 2 by 1 by 1 box turned 90 degrees about y
    // becomes 1 by 1 by 2.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * size.x + glm::abs(Vec3(matrix[1])) * size.y + glm::abs(Vec3(matrix[2])) * size.z;
    return Around(Vec3(matrix * Vec4(Center(), 1)), reach);
}

std::optional<float> Bounds::Cast(const Ray& ray) const
{
    // Starting at 0 rules out a box behind the ray, whose leave would be negative.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (ray.direction[axis] == 0)
        {
            if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis])
                return std::nullopt;
            continue;
        }
        const float atMin = (min[axis] - ray.origin[axis]) / ray.direction[axis];
        const float atMax = (max[axis] - ray.origin[axis]) / ray.direction[axis];
        // Which side is nearer depends on the direction's sign; the last entry and the first exit
        // count.
        enter = std::max(enter, std::min(atMin, atMax));
        leave = std::min(leave, std::max(atMin, atMax));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<float> Plane::Cast(const Ray& ray) const
{
    const float approach = glm::dot(normal, ray.direction);
    if (std::abs(approach) < 1e-6f)
        return std::nullopt;
    // From 10 above the ground looking straight down, -10 / -1 gives 10.
    const float distance = glm::dot(normal, point - ray.origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}
} // namespace tov
