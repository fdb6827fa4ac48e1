/*
 * Turns points and rays between world, viewport and screen space, and picks the main camera. World
 * conversions rest on `GetView`, which is built from the object's pose and the camera's fields on
 * each call, so a changed field takes effect at once. Screen conversions go through the viewport
 * and scale by the size of the target, or of the screen without one.
 */
#include "engine/render/Camera.h"

#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Object.h"

namespace tov
{

Camera* Camera::Main()
{
    Camera* first = nullptr;
    for (Camera* camera : AllEnabled())
    {
        if (camera->_target)
            continue;
        if (camera->GetObject().Tag() == "MainCamera")
            return camera;
        // On equal depth the camera listed first stays.
        if (!first || camera->_depth < first->_depth)
            first = camera;
    }
    return first;
}

bool Camera::Sees(const Bounds& bounds) const
{
    return GetView().Sees(bounds);
}

Vec2 Camera::PixelSize() const
{
    return _target ? _target->Size() : Vec2(Screen::Size());
}

float Camera::Aspect() const
{
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const
{
    return glm::inverse(Pose());
}

Mat4 Camera::ProjectionMatrix() const
{
    return GetView().projection;
}

View Camera::GetView() const
{
    // In perspective this is the half height at distance 1: 60 degrees give tan 30 = 0.577.
    const float halfHeight = _orthographic ? _halfHeight : std::tan(glm::radians(_fieldOfView) / 2);
    return {Pose(), _orthographic, {halfHeight * Aspect(), halfHeight}, _near, _far};
}

Vec3 Camera::WorldToViewport(Vec3 point) const
{
    const View view = GetView();
    const float distance = view.DistanceAhead(point);
    // A point level with the eye has no place in perspective; the centre stands in, which avoids
    // dividing by zero.
    if (!_orthographic && distance == 0)
        return {0.5f, 0.5f, 0};
    const Vec2 offset(glm::dot(point - view.eye, view.right), glm::dot(point - view.eye, view.up));
    // With an orthographic half size of (10, 5), a point 5 right and 5 up lands at (0.75, 1).
    // Behind a perspective camera the negative distance mirrors the place, so z tells whether it
    // can be used.
    return {offset / (view.halfSize * (_orthographic ? 1 : distance)) * 0.5f + 0.5f, distance};
}

Vec3 Camera::WorldToScreen(Vec3 point) const
{
    return ViewportToScreen(WorldToViewport(point));
}

Vec3 Camera::ViewportToWorld(Vec3 point) const
{
    return GetView().PointAt(Vec2(point) * 2.0f - 1.0f, point.z);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const
{
    return ViewportToWorld(ScreenToViewport(point));
}

Vec3 Camera::ScreenToViewport(Vec3 point) const
{
    return point / Vec3(PixelSize(), 1);
}

Vec3 Camera::ViewportToScreen(Vec3 point) const
{
    return point * Vec3(PixelSize(), 1);
}

Ray Camera::ViewportRay(Vec2 point) const
{
    const View view = GetView();
    const Vec2 place = point * 2.0f - 1.0f;
    // Orthographic rays all run straight ahead and differ only in where they start.
    const Vec2 spread = _orthographic ? Vec2(0) : place * view.halfSize;
    return {view.PointAt(place, _near), glm::normalize(view.forward + view.right * spread.x + view.up * spread.y)};
}

Ray Camera::ScreenRay(Vec2 point) const
{
    return ViewportRay(point / PixelSize());
}

void Camera::Render()
{
    Renderer::Get().DrawIntoTarget(*this);
}

Mat4 Camera::Pose() const
{
    // The object's scale is left out, so it cannot stretch the view.
    Mat4 pose = glm::mat4_cast(GetObject().Rotation());
    pose[3] = Vec4(GetObject().Position(), 1);
    return pose;
}

} // namespace tov
