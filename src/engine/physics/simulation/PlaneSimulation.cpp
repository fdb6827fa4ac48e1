/*
 * Steps solids in the XY plane with a Box2D world. Each step matches the solids to kept proxies,
 * loads placements and velocities into them, runs the world, and stores the results back for
 * solids with a body. While the world runs, it calls back into the simulation to filter pairs and
 * to record touches. These callbacks find their solid and collider through user data, so loading
 * has to come first.
 */
#include "engine/physics/Body.h"
#include "engine/physics/simulation/Simulation.h"

#include <box2d/box2d.h>

namespace tov
{
namespace
{

// Keeps a flat box from becoming a polygon without area, which Box2D cannot use.
constexpr float SmallestHalfSize = 0.01f;
// An obstacle that moves further than this in one step has been put there, and sweeps nothing along.
constexpr float LongestSlide = 1;
constexpr int VelocityPasses = 8;
constexpr int PositionPasses = 3;

b2Vec2 ToBox(Vec3 vector)
{
    return {vector.x, vector.y};
}

float AngleOf(Quat rotation)
{
    const Vec3 right = rotation * Vec3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

// A solid as Box2D holds it.
class PlaneProxy
{
public:
    PlaneProxy(const Solid& solid, b2World& world)
    {
        b2BodyDef definition;
        definition.type = solid.body ? b2_dynamicBody : b2_kinematicBody;
        definition.position = ToBox(solid.position);
        definition.angle = AngleOf(solid.rotation);
        // Box2D stops updating contacts between sleeping bodies, and PreSolve would no longer
        // report a resting touch.
        definition.allowSleep = false;
        _body = world.CreateBody(&definition);
        for (const Volume& volume : solid.volumes)
            AddFixture(volume);
    }
    PlaneProxy(const PlaneProxy&) = delete;
    ~PlaneProxy() { _body->GetWorld()->DestroyBody(_body); }

    void Load(Solid& solid, float seconds)
    {
        // Set anew for each step, since the solids belong to the caller and may lie elsewhere next
        // time.
        _body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&solid);
        if (solid.body)
        {
            LoadMotion(solid);
            return;
        }
        const b2Vec2 way = ToBox(solid.position) - _body->GetPosition();
        const bool slides = way.Length() < LongestSlide;
        _body->SetTransform(slides ? _body->GetPosition() : ToBox(solid.position), AngleOf(solid.rotation));
        // A sliding obstacle gets the speed that brings it to its place within the step, so that
        // it pushes bodies: 0.1 away with a step of 0.02 makes 5 units a second. `seconds` must be
        // above 0.
        _body->SetLinearVelocity(slides ? 1 / seconds * way : b2Vec2(0, 0));
    }

    void Store(Solid& solid) const
    {
        solid.position = {_body->GetPosition().x, _body->GetPosition().y, solid.position.z};
        // Only the turn made in the plane is added, so a tilt about x or y survives: going from 30
        // to 40 degrees turns the rotation by 10 about z.
        solid.rotation = glm::angleAxis(_body->GetAngle() - AngleOf(solid.rotation), Vec3(0, 0, 1)) * solid.rotation;
        solid.body->_velocity = {_body->GetLinearVelocity().x, _body->GetLinearVelocity().y, 0};
        solid.body->_angularVelocity = {0, 0, glm::degrees(_body->GetAngularVelocity())};
    }

private:
    void AddFixture(const Volume& volume)
    {
        const Vec3 half = glm::max(volume.halfSize, SmallestHalfSize);
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y, ToBox(volume.center), AngleOf(volume.rotation));
        b2CircleShape circle;
        circle.m_p = ToBox(volume.center);
        circle.m_radius = half.x;

        b2FixtureDef definition;
        definition.shape = volume.shape == Volume::Shape::Box ? static_cast<b2Shape*>(&box) : &circle;
        // The index into the solid's `colliders`, which ColliderOf reads back; volumes and
        // colliders must keep the same order.
        definition.userData.pointer = _fixtureCount++;
        _body->CreateFixture(&definition);
        _reach = std::max(_reach, glm::length(Vec2(volume.center)) + std::max(half.x, half.y));
    }

    void LoadMotion(const Solid& solid)
    {
        const Body& body = *solid.body;
        // Changing this flag makes Box2D work out the mass anew from the fixtures, so it comes
        // before SetMassData.
        _body->SetFixedRotation(body._freezeRotation);
        const b2MassData disc{body.Mass(), {0, 0}, body.Mass() * _reach * _reach / 2};
        _body->SetMassData(&disc);
        _body->SetTransform(ToBox(solid.position), AngleOf(solid.rotation));
        _body->SetLinearVelocity(ToBox(body._velocity));
        _body->SetAngularVelocity(glm::radians(body._angularVelocity.z));
    }

    b2Body* _body = nullptr;
    uintptr_t _fixtureCount = 0;
    float _reach = SmallestHalfSize; // From the centre to the furthest edge.
};

class PlaneSimulation : public Simulation, b2ContactFilter, b2ContactListener
{
public:
    PlaneSimulation()
    {
        _world.SetContactFilter(this);
        _world.SetContactListener(this);
    }

    void Step(std::span<Solid> solids, float seconds, std::vector<Meeting>& meetings) override
    {
        const auto proxies = _proxies.Match(solids, _world);
        for (size_t i = 0; i < solids.size(); ++i)
            proxies[i]->Load(solids[i], seconds);
        _meetings = &meetings;
        _world.Step(seconds, VelocityPasses, PositionPasses);
        for (size_t i = 0; i < solids.size(); ++i)
        {
            if (solids[i].body)
                proxies[i]->Store(solids[i]);
        }
    }

private:
    static const Solid& SolidOf(b2Fixture* fixture)
    {
        return *reinterpret_cast<const Solid*>(fixture->GetBody()->GetUserData().pointer);
    }

    static Collider* ColliderOf(b2Fixture* fixture)
    {
        return SolidOf(fixture).colliders[fixture->GetUserData().pointer];
    }

    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override
    {
        return (SolidOf(first).layerMask & SolidOf(second).layerBit) != 0;
    }

    // Called for every touch, even one that begins and ends within the step.
    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        Collider* first = ColliderOf(contact->GetFixtureA());
        Collider* second = ColliderOf(contact->GetFixtureB());
        // Box2D takes the root of the product for friction and the larger value for bounce:
        // frictions of 0.4 and 0.9 make 0.6, bounces of 0.2 and 0.5 make 0.5.
        contact->SetFriction(b2MixFriction(first->_friction, second->_friction));
        contact->SetRestitution(b2MixRestitution(first->_bounce, second->_bounce));
        _meetings->push_back({first, second});
    }

    b2World _world{{0, 0}};
    // Declared after the world so that it is destroyed first: proxies remove their bodies from it.
    ProxySet<PlaneProxy> _proxies;
    std::vector<Meeting>* _meetings = nullptr;
};

} // namespace

std::unique_ptr<Simulation> MakePlaneSimulation()
{
    return std::make_unique<PlaneSimulation>();
}

} // namespace tov
