#pragma once

#include "core/Math.h"
#include "engine/render/Listed.h"

namespace tov
{

// Hands its object, with the 3D colliders at and under it, to the simulation. Between fixed steps the object is shown
// part of the way, so that it moves smoothly. Moving the object by hand moves the body, on the axes that changed.
class Body : public Listed<Body>
{
public:
    static constexpr Vec3 Gravity{0, -9.81f, 0};

    Body() = default;

    // Both act during the next fixed step only.
    void AddForce(Vec3 force) { _force += force; }
    void AddTorque(Vec3 torque) { _torque += torque; }
    // An instant change of speed, smaller for a larger mass.
    void AddImpulse(Vec3 impulse) { _velocity += impulse / Mass(); }

    bool IsFlat() const { return _isFlat; }
    float Mass() const { return std::max(_mass, 0.001f); }

    float _mass = 1;
    float _gravityScale = 1;
    // How quickly moving and turning die down.
    float _drag = 0;
    float _angularDrag = 0.05f;
    // A kinematic body has no speed of its own and stays where it is put. It still blocks others and sets off triggers.
    bool _isKinematic = false;
    bool _freezeRotation = false;
    glm::bvec3 _freezePosition{false};
    Vec3 _velocity;
    Vec3 _angularVelocity; // Degrees a second about the world's axes.

protected:
    explicit Body(bool isFlat) : _isFlat(isFlat) {}

    void OnEnable() override;

private:
    friend class Physics;

    struct Pose
    {
        Vec3 position;
        Quat rotation;
    };

    void NoticeOutsideMoves();
    void Accelerate(float seconds);
    void Show(float blend);

    bool _isFlat = false;
    Vec3 _force;
    Vec3 _torque;
    Pose _pose; // After the last fixed step.
    Pose _previous;
    Pose _shown; // The object's, as it was last left.
};

// The same in the xy plane, with 2D colliders. It turns only about z, and takes no torque.
class Body2D : public Body
{
public:
    Body2D() : Body(true) { _freezePosition.z = true; }
};

} // namespace tov
