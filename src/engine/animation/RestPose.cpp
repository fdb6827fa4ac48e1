/*
 * Displaces an object from a remembered place of rest. Each call first compares the object with
 * what the last call left; a difference means that other code has set it, and becomes the new
 * rest. With a rest of 5 and an offset of 2 it shows 7; if x is then set to 10, the next call
 * shows 12.
 */
#include "engine/animation/RestPose.h"

#include "engine/ui/Rect.h"

namespace tov
{

void RestPose::Memory::Notice(Vec3 present, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!shown || std::abs(present[axis] - (*shown)[axis]) > tolerance)
            rest[axis] = present[axis];
    }
}

void RestPose::Move(Vec3 offset)
{
    // A rectangle is measured from its anchors, which move when its parent is resized.
    constexpr float AnchorRounding = 0.01f;
    Object& object = GetObject();
    const Rect* rect = object.Get<Rect>();
    // Subtracting this keeps a shift of the anchors from being taken for a new place of rest.
    const Vec3 origin = rect ? Vec3(Vec2(object.LocalPosition()) - rect->AnchoredPosition(), 0) : Vec3(0);
    _position.Notice(object.LocalPosition() - origin, rect ? AnchorRounding : 0);
    _position.shown = _position.rest + offset;
    object.SetLocalPosition(origin + *_position.shown);
}

void RestPose::Turn(Vec3 degrees)
{
    Object& object = GetObject();
    if (_shownRotation != object.LocalRotation())
        _restRotation = object.LocalRotation();
    object.SetLocalRotation(_restRotation * FromEuler(degrees));
    _shownRotation = object.LocalRotation();
}

void RestPose::Scale(Vec3 factor, Vec3 offset)
{
    _scale.Notice(GetObject().Scale(), 0);
    _scale.shown = _scale.rest * factor + offset;
    GetObject().SetScale(*_scale.shown);
}

} // namespace tov
