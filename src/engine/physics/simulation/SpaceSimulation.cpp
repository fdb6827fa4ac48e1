/*
 * Steps solids in space with a Bullet world, and tests two volumes for overlap without one. Each
 * step matches the solids to kept proxies, loads them, advances the world once, stores placements
 * and velocities back for solids with a body, and then reads the touching pairs from Bullet's
 * manifolds. The manifolds lead back to colliders through the solid pointer that loading sets, so
 * they have to be read while the caller's solids are still in place.
 */
#include "engine/physics/Body.h"
#include "engine/physics/simulation/Simulation.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

namespace tov
{
namespace
{

constexpr float SmallestHalfSize = 0.005f;
// Surfaces this close count as touching, so that a body at rest does not flicker in and out of contact.
constexpr float ContactGap = 0.01f;
// In radians a second. Small things that are flicked would otherwise blur.
constexpr float FastestSpin = 10;

btVector3 ToBullet(Vec3 vector)
{
    return {vector.x, vector.y, vector.z};
}

btTransform ToBullet(Vec3 position, Quat rotation)
{
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

Vec3 FromBullet(const btVector3& vector)
{
    return {vector.x(), vector.y(), vector.z()};
}

std::unique_ptr<btConvexShape> ShapeOf(const Volume& volume)
{
    const Vec3 half = glm::max(volume.halfSize, SmallestHalfSize);
    if (volume.shape == Volume::Shape::Box)
        return std::make_unique<btBoxShape>(ToBullet(half));
    if (volume.shape == Volume::Shape::Sphere)
        return std::make_unique<btSphereShape>(half.x);
    // Bullet's height runs between the centres of the caps. A half size of (0.5, 1, 0.5) gives
    // radius 0.5 and height 1, which is 2 from tip to tip.
    return std::make_unique<btCapsuleShape>(half.x, 2 * volume.HalfShaft());
}

// A solid as Bullet holds it.
class SpaceProxy
{
public:
    SpaceProxy(const Solid& solid, btDynamicsWorld& world) : _world(world), _rigid(solid.body ? 1 : 0, nullptr, nullptr)
    {
        for (const Volume& volume : solid.volumes)
            _compound.addChildShape(ToBullet(volume.center, volume.rotation),
                                    _parts.emplace_back(ShapeOf(volume)).get());
        // A lone unrotated part goes in without the compound round it. Its offset is not passed on
        // then, which takes for granted that it is centred on the centre of mass.
        const bool isPlain = _parts.size() == 1 && std::abs(solid.volumes.front().rotation.w) > 0.9999f;
        if (isPlain)
            _rigid.setCollisionShape(_parts.front().get());
        else if (_parts.empty())
            _rigid.setCollisionShape(&_point);
        else
            _rigid.setCollisionShape(&_compound);
        // Shape and placement have to be set before addRigidBody, which takes the bounds for the
        // broadphase from them.
        _rigid.setWorldTransform(ToBullet(solid.position, solid.rotation));
        // Obstacles sleep, which keeps them from meeting each other.
        _rigid.setActivationState(solid.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // A body with no collider still moves, and meets nothing.
        _world.addRigidBody(&_rigid, static_cast<int>(solid.layerBit),
                            _parts.empty() ? 0 : static_cast<int>(solid.layerMask));
    }
    SpaceProxy(const SpaceProxy&) = delete;
    ~SpaceProxy() { _world.removeRigidBody(&_rigid); }

    void Load(Solid& solid)
    {
        _rigid.setUserPointer(&solid);
        if (!solid.colliders.empty())
        {
            _rigid.setFriction(solid.colliders.front()->_friction);
            // Bullet multiplies the two bounces, so an obstacle's 1 leaves the body's own in
            // force. Two bodies of 0.5 bounce with 0.25. The first collider speaks for the whole
            // solid.
            _rigid.setRestitution(solid.body ? solid.colliders.front()->_bounce : 1);
        }
        if (solid.body)
            LoadMotion(*solid.body, solid.torque);
        // Comes after LoadMotion, because Bullet also turns the inertia into world space here, and
        // that has to be the new one.
        _rigid.setCenterOfMassTransform(ToBullet(solid.position, solid.rotation));
    }

    void Store(Solid& solid) const
    {
        const btQuaternion rotation = _rigid.getOrientation();
        solid.position = FromBullet(_rigid.getCenterOfMassPosition());
        solid.rotation = Quat(rotation.w(), rotation.x(), rotation.y(), rotation.z());
        solid.body->_velocity = FromBullet(_rigid.getLinearVelocity());
        // Caps the speed of turning and keeps its axis: 30 radians a second become 10, stored as
        // about 573 degrees.
        const Vec3 spin = MoveTowards(Vec3(0), FromBullet(_rigid.getAngularVelocity()), FastestSpin);
        solid.body->_angularVelocity = glm::degrees(spin);
    }

private:
    void LoadMotion(const Body& body, Vec3 torque)
    {
        btVector3 inertia;
        _rigid.getCollisionShape()->calculateLocalInertia(body.Mass(), inertia);
        _rigid.setMassProps(body.Mass(), inertia);
        // A frozen axis gets factor 0 and a free one 1, so freezing x alone gives (0, 1, 1).
        _rigid.setLinearFactor(ToBullet(Vec3(glm::not_(body._freezePosition))));
        _rigid.setAngularFactor(body._freezeRotation ? 0 : 1);
        _rigid.setLinearVelocity(ToBullet(body._velocity));
        _rigid.setAngularVelocity(ToBullet(glm::radians(body._angularVelocity)));
        // Bullet scales the torque by the angular factor as it is applied, so the factor must be
        // set by now. The torque is cleared after the step and has to be given again for the next.
        _rigid.applyTorque(ToBullet(torque));
    }

    btDynamicsWorld& _world;
    // Held by pointer, since the compound and the rigid body keep the addresses of the shapes
    // while this vector grows.
    std::vector<std::unique_ptr<btConvexShape>> _parts;
    btCompoundShape _compound{false};
    // Gives a body without colliders a shape, from which Bullet can still work out an inertia.
    btSphereShape _point{0.5f};
    btRigidBody _rigid;
};

class SpaceSimulation : public Simulation
{
public:
    // Bullet's world starts with a downward pull of its own, which would add to the gravity
    // already in the velocities.
    SpaceSimulation() { _world.setGravity({0, 0, 0}); }

    void Step(std::span<Solid> solids, float seconds, std::vector<Meeting>& meetings) override
    {
        const auto proxies = _proxies.Match(solids, _world);
        for (size_t i = 0; i < solids.size(); ++i)
            proxies[i]->Load(solids[i]);
        // With 0 substeps Bullet advances once by exactly `seconds`, instead of dividing the time
        // into fixed steps of its own.
        _world.stepSimulation(seconds, 0);
        for (size_t i = 0; i < solids.size(); ++i)
        {
            if (solids[i].body)
                proxies[i]->Store(solids[i]);
        }
        CollectMeetings(meetings);
    }

private:
    static Collider* ColliderOf(const btCollisionObject& object, int part)
    {
        const auto& colliders = static_cast<const Solid*>(object.getUserPointer())->colliders;
        // A plain shape has no part number, and its one collider is the first. The list is not
        // empty here, because a solid without colliders is added with mask 0 and meets nothing.
        return colliders[part >= 0 && part < std::ssize(colliders) ? part : 0];
    }

    void CollectMeetings(std::vector<Meeting>& meetings)
    {
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i)
        {
            const btPersistentManifold& pair = *_dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < pair.getNumContacts(); ++k)
            {
                const btManifoldPoint& point = pair.getContactPoint(k);
                // Bullet also keeps points that are near but apart. A point with an impulse counts
                // at any distance, since the two did push each other in this step.
                if (point.getDistance() > ContactGap && point.getAppliedImpulse() <= 0)
                    continue;
                meetings.push_back(
                    {ColliderOf(*pair.getBody0(), point.m_index0), ColliderOf(*pair.getBody1(), point.m_index1)});
                // One touching point is enough to report the pair.
                break;
            }
        }
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    // Declared last so that it is destroyed first: proxies take their rigid bodies out of the
    // world.
    ProxySet<SpaceProxy> _proxies;
};

} // namespace

std::unique_ptr<Simulation> MakeSpaceSimulation()
{
    return std::make_unique<SpaceSimulation>();
}

// Touching counts as overlap. The core of a sphere is its centre and its margin the radius, so two
// spheres of radius 1 with centres 1.5 apart overlap, as 1.5 <= 2. When the cores themselves cut
// into each other, Distance returns false and the measured distance is not used.
bool Overlap(const Volume& first, const Volume& second)
{
    // Distances are measured between the shapes' cores, which their margins round out.
    const auto firstShape = ShapeOf(first);
    const auto secondShape = ShapeOf(second);
    btGjkEpaSolver2::sResults result{};
    const bool areApart = btGjkEpaSolver2::Distance(firstShape.get(), ToBullet(first.center, first.rotation),
                                                    secondShape.get(), ToBullet(second.center, second.rotation),
                                                    ToBullet(first.center - second.center), result);
    return !areApart || result.distance <= firstShape->getMargin() + secondShape->getMargin();
}

} // namespace tov
