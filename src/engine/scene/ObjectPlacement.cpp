/*
 * Stores each object's placement relative to its parent and derives world values on demand.
 * Setters mark the branch as moved, and the matrix is rebuilt only when next read, parents first.
 */
#include "engine/scene/Object.h"

namespace tov
{
Object& Object::SetLocalPosition(Vec3 position)
{
    if (position != _position)
        MarkMoved();
    _position = position;
    return *this;
}

Object& Object::SetLocalRotation(Quat rotation)
{
    _rotation = glm::normalize(rotation);
    MarkMoved();
    return *this;
}

Object& Object::SetScale(Vec3 scale)
{
    if (scale != _scale)
        MarkMoved();
    _scale = scale;
    return *this;
}

Quat Object::Rotation() const
{
    return _parent ? _parent->Rotation() * _rotation : _rotation;
}

Vec3 Object::WorldScale() const
{
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

Object& Object::SetPosition(Vec3 position)
{
    return SetLocalPosition(_parent ? _parent->ToLocal(position) : position);
}

Object& Object::SetRotation(Quat rotation)
{
    return SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

Vec3 Object::ToLocal(Vec3 worldPoint) const
{
    // Undoes the parents' placements first, then this one's offset, rotation and scale. Under no
    // parent, with position 10, scale 2 and no rotation, a world x of 14 gives 4 / 2 = 2.
    Vec3 point = glm::conjugate(_rotation) * ((_parent ? _parent->ToLocal(worldPoint) : worldPoint) - _position);
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = _scale[axis] != 0 ? point[axis] / _scale[axis] : 0;
    return point;
}

void Object::MarkMoved()
{
    // Stopping here is right only because a marked object's descendants are all marked already.
    // UpdateWorldMatrix keeps that true by refreshing the parent before clearing its own mark.
    if (_moved)
        return;
    _moved = true;
    for (Object* child : _children)
        child->MarkMoved();
}

void Object::UpdateWorldMatrix() const
{
    const glm::mat3 axes = glm::mat3_cast(_rotation);
    const Mat4 local(Vec4(axes[0] * _scale.x, 0), Vec4(axes[1] * _scale.y, 0), Vec4(axes[2] * _scale.z, 0),
                     Vec4(_position, 1));
    _worldMatrix = _parent ? _parent->WorldMatrix() * local : local;
    _moved = false;
    ++_placementVersion;
}
} // namespace tov
