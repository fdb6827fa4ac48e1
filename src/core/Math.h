#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// x points right, y up and z forward. Angles are in degrees, and yaw turns clockwise seen from above.
// Vectors start at zero, rotations and matrices at the identity.
namespace tov
{
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float Pi = 3.14159265358979f;

constexpr float Clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}

// `t` is held between 0 and 1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t)
{
    return from + (to - from) * Clamp01(t);
}

// Where `value` lies between the two ends, held between 0 and 1.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// Halves go to the even neighbour.
inline int RoundToInt(double value)
{
    return static_cast<int>(std::lrint(value));
}

// The remainder in [0, length), also of a negative value.
constexpr int Wrap(int value, int length)
{
    return length > 0 ? (value % length + length) % length : 0;
}
inline float Wrap(float value, float length)
{
    return value - std::floor(value / length) * length;
}

// The shortest turn between two angles, in [-180, 180).
inline float AngleBetween(float from, float to)
{
    return Wrap(to - from + 180, 360.f) - 180;
}

// The unit vector, or zero for a vector too short to have a direction.
template <class Vector>
Vector Normalized(const Vector& vector)
{
    const float length = glm::length(vector);
    return length > 1e-6f ? vector / length : Vector(0);
}

template <class T>
T MoveTowards(const T& from, const T& to, float step)
{
    const float distance = glm::length(to - from);
    return distance <= step || distance == 0 ? to : from + (to - from) * (step / distance);
}

// Rolls about z, then pitches about x (positive looks down), then yaws about y.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
// The rotation that turns z to `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

// Red, green, blue and opacity from 0 to 1, not premultiplied.
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1)
    {
        return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                static_cast<float>(rgb & 255) / 255, alpha};
    }
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;
};

// An upright rectangle.
struct Box2
{
    Vec2 min;
    Vec2 max;

    static Box2 Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 point) const { return glm::clamp(point, min, max) == point && min.x <= max.x && min.y <= max.y; }
    bool Overlaps(const Box2& other) const { return !Intersection(other).IsEmpty(); }
    Box2 Intersection(const Box2& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Box2 Union(const Box2& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    bool operator==(const Box2&) const = default;
};

struct Ray
{
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

// An upright box.
struct Bounds
{
    Vec3 min;
    Vec3 max;

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size / 2.f, center + size / 2.f}; }

    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) / 2.f; }
    bool Contains(Vec3 point) const { return glm::clamp(point, min, max) == point; }
    Bounds Union(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    // The upright box around this one once it is moved by the matrix.
    Bounds Transformed(const Mat4& matrix) const;
    // How far along the ray it enters; 0 when it starts inside.
    std::optional<float> Cast(const Ray& ray) const;
};

struct Plane
{
    Vec3 normal{0, 1, 0};
    Vec3 point;

    // How far along the ray it is met.
    std::optional<float> Cast(const Ray& ray) const;
};
} // namespace tov
