#pragma once

#include "engine/physics/Volume.h"
#include "engine/render/Listed.h"

namespace tov
{

// A shape for rays, the pointer and bodies to meet, in its object's space and on its layer. It belongs to the nearest
// Body at or above it; with none it is an obstacle that stays where it is put, and costs nothing until something asks.
class Collider : public Listed<Collider>
{
public:
    Vec3 _center;
    // A trigger stops nothing: it only reports, through Contacts, what overlaps it.
    bool _isTrigger = false;
    // From 0 to 1. In 2D the higher of two counts; in 3D only that of the moving body.
    float _bounce = 0;
    float _friction = 0.5f;

    // The 2D colliders lie in the xy plane, and meet only each other.
    bool IsFlat() const { return _isFlat; }
    // A flat one is given at z = 0, with some depth.
    const Volume& WorldVolume() const;
    const Bounds& WorldBounds() const;

protected:
    explicit Collider(bool isFlat) : _isFlat(isFlat) {}

    virtual Volume LocalVolume() const = 0;

private:
    bool _isFlat;
    // The last answers, and what they came from.
    mutable Volume _world;
    mutable Bounds _bounds;
    mutable std::optional<Volume> _local;
    mutable std::uint32_t _placement = 0;
};

class BoxCollider : public Collider
{
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : Collider(false), _size(size) { _center = center; }

    Vec3 _size;

private:
    Volume LocalVolume() const override { return {Volume::Shape::Box, _center, {}, _size / 2.f}; }
};

class SphereCollider : public Collider
{
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : Collider(false), _radius(radius)
    {
        _center = center;
    }

    float _radius;

private:
    Volume LocalVolume() const override { return {Volume::Shape::Sphere, _center, {}, Vec3(_radius)}; }
};

// Upright, with the caps included in its height. It slides over the seams of a tiled floor.
class CapsuleCollider : public Collider
{
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Vec3 center = {})
        : Collider(false), _radius(radius), _height(height)
    {
        _center = center;
    }

    float _radius;
    float _height;

private:
    Volume LocalVolume() const override
    {
        return {Volume::Shape::Capsule, _center, {}, {_radius, _height / 2, _radius}};
    }
};

class BoxCollider2D : public Collider
{
public:
    explicit BoxCollider2D(Vec2 size = Vec2(1), Vec2 center = {}) : Collider(true), _size(size)
    {
        _center = Vec3(center, 0);
    }

    Vec2 _size;

private:
    Volume LocalVolume() const override { return {Volume::Shape::Box, _center, {}, Vec3(_size / 2.f, 0)}; }
};

class CircleCollider2D : public Collider
{
public:
    explicit CircleCollider2D(float radius = 0.5f, Vec2 center = {}) : Collider(true), _radius(radius)
    {
        _center = Vec3(center, 0);
    }

    float _radius;

private:
    Volume LocalVolume() const override { return {Volume::Shape::Sphere, _center, {}, {_radius, _radius, 0}}; }
};

} // namespace tov
