/*
 * Keeps track of how the current object's space lies on the target's pixels. Place must come
 * before anything that converts, snaps or tests a box, as it sets the matrix, the origin and the
 * resolution that these use. It also passes the transform to the batch, as SetClip does the clip,
 * so that the measuring here agrees with what is drawn.
 */
#include "engine/ui/paint/Painter.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
constexpr float StepsPerDoubling = 3;
// Axes are measured over this many units, which keeps rounding out of them.
constexpr float Probe = 64;

bool IsNear(Vec2 axis, Vec2 expected)
{
    // The tolerance is relative. An expected axis of length zero never matches, so a rest scale of
    // zero is never pixel-exact.
    return glm::length(axis - expected) < 0.002f * glm::length(expected);
}
} // namespace

Painter::Painter(QuadBatch& batch, ShapeAtlas& atlas, const Camera* camera, float restScale)
    : _batch(batch), _atlas(atlas), _targetSize(camera ? camera->PixelSize() : Screen::Size()), _restScale(restScale)
{
    // The matrix stays the identity, as world units are pixels already.
    if (!camera)
        return;
    const Vec2 half = _targetSize / 2.0f;
    // Maps -1 to 1 onto the target: at a width of 800, -1 goes to 0 and 1 to 800.
    const Mat4 clipToPixels({half.x, 0, 0, 0}, {0, half.y, 0, 0}, {0, 0, 1, 0}, {half.x, half.y, 0, 1});
    _worldToPixels = clipToPixels * camera->ViewProjection();
}

Color Painter::Faded(Color color) const
{
    return color.WithAlpha(color.a * _opacity);
}

bool Painter::Sees(const Box2& box) const
{
    return ToPixels(box).Overlaps(_clip.value_or(Box2{Vec2(0), _targetSize}));
}

Vec2 Painter::ToPixels(Vec2 point) const
{
    const Vec4 projected = _localToPixels * Vec4(point, 0, 1);
    // At or behind the camera w is zero or negative; the limit keeps the division finite and the
    // sign unflipped.
    return Vec2(projected) / std::max(projected.w, 1e-4f);
}

Box2 Painter::ToPixels(const Box2& box) const
{
    const Vec2 first = ToPixels(box.min);
    // Under rotation or perspective any corner may be the outermost, so all four are joined.
    Box2 pixels{first, first};
    for (const Vec2 corner : {Vec2(box.min.x, box.max.y), box.max, Vec2(box.max.x, box.min.y)})
    {
        const Vec2 point = ToPixels(corner);
        pixels = pixels.Union({point, point});
    }
    return pixels;
}

// Rounds in pixels and returns to units: with the origin at 10.3 and 2 pixels to a unit, 1.2 lies
// at 12.7, goes to 13 and comes back as 1.35.
Vec2 Painter::Snap(Vec2 point) const
{
    if (!_pixelExact)
        return point;
    // Just over a half, so that edges which lie between two pixels all go the same way.
    return (glm::floor(_originInPixels + point * _resolution + 0.51f) - _originInPixels) / _resolution;
}

void Painter::Place(const Mat4& localToWorld)
{
    _batch.SetTransform(localToWorld);
    _localToPixels = _worldToPixels * localToWorld;
    _originInPixels = ToPixels(Vec2(0));
    const Vec2 right = (ToPixels(Vec2(Probe, 0)) - _originInPixels) / Probe;
    const Vec2 up = (ToPixels(Vec2(0, Probe)) - _originInPixels) / Probe;
    _pixelExact = IsNear(right, {_restScale, 0}) && IsNear(up, {0, _restScale});
    if (_pixelExact)
    {
        _resolution = _restScale;
        return;
    }
    const float base = _restScale > 0 ? _restScale : 1;
    // The longer axis decides, so a picture is not prepared too small for an object that is
    // stretched one way.
    const float scale = std::clamp(std::max(glm::length(right), glm::length(up)) / base, 0.125f, 16.0f);
    // Rounds up to the next third of a doubling: 1.5 becomes about 1.59. The 0.1 lets a scale
    // barely above a step, such as 1.01, stay at 1.
    _resolution = base * std::exp2(std::ceil(std::log2(scale) * StepsPerDoubling - 0.1f) / StepsPerDoubling);
}

void Painter::SetClip(const std::optional<Box2>& pixels)
{
    _clip = pixels;
    _batch.SetClip(pixels);
}
} // namespace tov
