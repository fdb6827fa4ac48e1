/*
 * Turns a collider's local shape into a world volume on demand, and does the work again only after
 * the object's placement or the shape has changed.
 */
#include "engine/physics/Collider.h"

namespace tov
{

const Volume& Collider::WorldVolume() const
{
    const Object& object = GetObject();
    const Volume local = LocalVolume();
    if (_placement == object.PlacementVersion() && _local == local)
        return _world;
    _placement = object.PlacementVersion();
    _local = local;

    _world = local.Scaled(object.WorldScale());
    _world.center = object.ToWorld(local.center);
    _world.rotation = object.Rotation();
    if (_isFlat)
    {
        const Vec3 right = object.Right();
        // Only the turn about z is kept, read off where the right axis points in the plane: (0, 1)
        // gives 90 degrees.
        _world.rotation = glm::angleAxis(std::atan2(right.y, right.x), Vec3(0, 0, 1));
        _world.center.z = 0;
        _world.halfSize.z = _world.halfSize.x;
    }
    _bounds = _world.Enclosure();
    return _world;
}

const Bounds& Collider::WorldBounds() const
{
    WorldVolume();
    return _bounds;
}

} // namespace tov
