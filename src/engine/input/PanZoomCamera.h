#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

#include <set>

namespace tov
{

struct Touch;

// Lets the player drag the ground under a perspective Camera on the same object, and zoom by pinch or wheel. Touches
// that begin on the interface, or while it is disabled, are ignored. Tweens and code may move the object at any time:
// the controller goes on from wherever they leave it.
class PanZoomCamera : public Component
{
public:
    // Where gestures may take the camera itself. Put outside them by other means, it can only come back.
    float _leftLimit = -50;
    float _rightLimit = 50;
    float _nearLimit = -50;
    float _farLimit = 50;
    float _minHeight = 8;
    float _maxHeight = 50;
    // The height of the plane that sticks to the finger.
    float _groundHeight = 0;
    // How quickly the camera catches up with a gesture. 0 freezes it.
    float _followFactor = 15;
    // How quickly a fling dies down.
    float _glideDrag = 5;

    // On each frame in which the player pans or zooms.
    Event<> Gestured;

protected:
    void OnEnable() override;

private:
    void OnLateUpdate() override;
    std::vector<Touch> OwnTouches();
    // Each of these three yields whether the player did anything.
    bool Pan(const std::vector<Touch>& touches);
    bool Pinch(const std::vector<Touch>& touches);
    bool Wheel();
    // A factor below 1 goes closer to the ground under that pixel.
    void Zoom(Vec2 pixel, float factor);
    // From the camera's goal to the ground under a pixel; nothing near or above the horizon.
    std::optional<Vec3> ToGround(Vec2 pixel) const;
    void MoveGoal(Vec3 by);
    void StopHere();

    Vec3 _goal;
    Vec3 _glide;
    Vec3 _shown; // Where the object was last left, to notice that something else has moved it.
    std::set<int> _touchIds;
};

} // namespace tov
