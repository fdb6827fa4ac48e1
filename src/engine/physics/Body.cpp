/*
 * Carries a body's motion from one fixed step to the next and shows its object in between. Outside
 * moves have to be noticed before a step or a showing, since both would otherwise go on from the
 * old pose and undo them.
 */
#include "engine/physics/Body.h"

namespace tov
{

void Body::OnEnable()
{
    Listed::OnEnable();
    _pose = _previous = _shown = {GetObject().Position(), GetObject().Rotation()};
}

void Body::NoticeOutsideMoves()
{
    const Pose present{GetObject().Position(), GetObject().Rotation()};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Writing one axis through a turned parent blurs the last digits of the others.
        if (_isKinematic || std::abs(present.position[axis] - _shown.position[axis]) > 1e-4f)
            _pose.position[axis] = _previous.position[axis] = _shown.position[axis] = present.position[axis];
    }
    if (present.rotation != _shown.rotation)
        _pose.rotation = _previous.rotation = _shown.rotation = present.rotation;
}

void Body::Accelerate(float seconds)
{
    _previous = _pose;
    _velocity += (Gravity * _gravityScale + std::exchange(_force, {}) / Mass()) * seconds;
    // Dividing, unlike subtracting, cannot turn the motion round, however large the drag: 5 over
    // 0.02 seconds divides the speed by 1.1. Frozen axes are then set to zero.
    _velocity = glm::mix(_velocity / (1 + _drag * seconds), Vec3(0), _freezePosition);
    _angularVelocity /= 1 + _angularDrag * seconds;
    if (_isKinematic)
        _velocity = {};
    if (_isKinematic || _freezeRotation)
        _angularVelocity = _torque = {};
}

void Body::Show(float blend)
{
    if (_isKinematic)
        return;
    Object& object = GetObject();
    object.SetPosition(Lerp(_previous.position, _pose.position, blend));
    if (!_freezeRotation)
        object.SetRotation(glm::slerp(_previous.rotation, _pose.rotation, blend));
    _shown = {object.Position(), object.Rotation()};
}

} // namespace tov
