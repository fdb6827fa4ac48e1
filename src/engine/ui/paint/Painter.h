#pragma once

#include "engine/render/QuadBatch.h"

#include <optional>

namespace tov
{
class Camera;
class ShapeAtlas;

// What a graphic draws with: the batch, already in the object's space and clipped, and how that space lies on screen.
class Painter
{
public:
    // With no camera the world is the screen's pixels.
    // `restScale` is the pixels to a unit of an object that is not scaled, or zero where there is no such thing.
    Painter(QuadBatch& batch, ShapeAtlas& atlas, const Camera* camera, float restScale);

    QuadBatch& Batch() const { return _batch; }
    ShapeAtlas& Atlas() const { return _atlas; }
    // A colour faded by the groups above.
    Color Faded(Color color) const;
    // False when a box is wholly outside the clip, and need not be drawn.
    bool Sees(const Box2& box) const;

    // Whether the object is upright and unscaled, so that pictures can land exactly on the pixels.
    bool IsPixelExact() const { return _pixelExact; }
    // The pixels to a unit at which to prepare a picture. While the object is scaled this moves in coarse steps.
    float Resolution() const { return _resolution; }
    Vec2 ToPixels(Vec2 point) const;
    Box2 ToPixels(const Box2& box) const;
    // The nearest corner of a pixel when the object is pixel-exact, else the point itself.
    Vec2 Snap(Vec2 point) const;
    Vec2 TargetSize() const { return _targetSize; }

    void Place(const Mat4& localToWorld);
    void SetOpacity(float opacity) { _opacity = opacity; }
    const std::optional<Box2>& Clip() const { return _clip; }
    void SetClip(const std::optional<Box2>& pixels);

private:
    QuadBatch& _batch;
    ShapeAtlas& _atlas;
    Mat4 _worldToPixels{1};
    Mat4 _localToPixels{1};
    Vec2 _targetSize;
    float _restScale;
    float _resolution = 1;
    bool _pixelExact = false;
    Vec2 _originInPixels{0};
    float _opacity = 1;
    std::optional<Box2> _clip;
};
} // namespace tov
