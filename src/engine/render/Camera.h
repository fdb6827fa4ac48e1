#pragma once

#include "core/Math.h"
#include "engine/render/Listed.h"
#include "engine/render/RenderTexture.h"

namespace tov
{

struct View;

// What a camera draws behind everything else.
enum class Backdrop
{
    Sky,
    Color,
    // The picture of the cameras before it stays.
    None
};

// Looks along its object's forward axis, and draws to the screen or into a texture.
// Screen points are pixels and viewport points 0 to 1, both from the bottom left; their z is the distance ahead.
class Camera : public Listed<Camera>
{
public:
    bool _orthographic = false;
    // Vertical, in degrees.
    float _fieldOfView = 60;
    // Half the height that an orthographic camera sees.
    float _halfHeight = 5;
    float _near = 0.3f;
    float _far = 1000;
    // Cameras draw by rising depth.
    float _depth = 0;
    uint32_t _layers = ~0u;
    Backdrop _backdrop = Backdrop::Color;
    Color _background{0, 0, 0, 0};
    // Ignores the scene's lights, fog and time of day, and lights what it sees evenly from over its shoulder.
    bool _studioLight = false;
    // How far ahead shadows are drawn; 0 for none.
    float _shadowDistance = 90;
    // None draws to the screen.
    RenderTexturePtr _target;

    // The enabled screen camera tagged "MainCamera", or else the one that draws first; null when there is none.
    static Camera* Main();

    bool SeesLayer(int layer) const { return (_layers >> layer & 1u) != 0; }
    bool Sees(const Bounds& bounds) const;

    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    View GetView() const;

    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    Vec3 ViewportToScreen(Vec3 point) const;
    // Rays start on the near plane.
    Ray ViewportRay(Vec2 point) const;
    Ray ScreenRay(Vec2 point) const;

    // Draws into the target now, even when disabled, so that it can be read back.
    void Render();

private:
    Mat4 Pose() const;
};

} // namespace tov
