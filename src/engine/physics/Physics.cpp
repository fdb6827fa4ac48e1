/*
 * Runs one fixed step for all bodies and gives the results back to their objects. Velocities are
 * updated first, then the colliders within reach are gathered once, and that list serves the 3D
 * simulation, the flat one and the search for trigger overlaps in turn. All three are handed one
 * list of meetings, which goes to the contact book at the end. The solids are built anew in every
 * step, so a change to a body or collider between steps takes effect in the next.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Body.h"
#include "engine/physics/simulation/ContactBook.h"
#include "engine/physics/simulation/Simulation.h"

#include <unordered_set>

namespace tov
{
namespace
{

bool Touch(const Bounds& first, const Bounds& second)
{
    return glm::all(glm::lessThanEqual(first.min, second.max)) && glm::all(glm::lessThanEqual(second.min, first.max));
}

std::vector<Collider*> CollidersOf(const Body& body)
{
    std::vector<Collider*> colliders = body.GetObject().GetAllInChildren<Collider>();
    std::erase_if(colliders, [&](const Collider* collider) {
        // A collider below a nested Body answers to that one, so no collider is gathered for two
        // bodies.
        return !collider->IsLive() || collider->IsFlat() != body.IsFlat() ||
               collider->GetObject().GetInParents<Body>() != &body;
    });
    return colliders;
}

} // namespace

// A collider that takes part in a step: one on a body, or an obstacle within reach of one.
struct Physics::Candidate
{
    Collider* collider;
    Body* body;
};

struct Physics::State
{
    std::unique_ptr<Simulation> space;
    std::unique_ptr<Simulation> plane;
    ContactBook contacts;
};

Physics::Physics() : _state(std::make_unique<State>())
{
    _layerMasks.fill(~0u);
}

Physics::~Physics() = default;

void Physics::SetLayersMeet(int first, int second, bool meet)
{
    // Written both ways, so that LayersMeet answers alike in either order: layers 2 and 5 change
    // bit 5 of mask 2 and bit 2 of mask 5.
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)})
    {
        std::uint32_t& mask = _layerMasks.at(layer);
        mask = meet ? mask | 1u << other : mask & ~(1u << other);
    }
}

void Physics::FixedStep()
{
    for (Body* body : Body::AllEnabled())
    {
        body->NoticeOutsideMoves();
        body->Accelerate(Time::FixedStep);
    }
    const std::vector<Candidate> candidates = GatherCandidates();
    std::vector<Meeting> meetings;
    Simulate(candidates, false, meetings);
    Simulate(candidates, true, meetings);
    FindOverlaps(candidates, meetings);
    _state->contacts.Report(meetings);
}

void Physics::ShowBodies()
{
    for (Body* body : Body::AllEnabled())
    {
        body->NoticeOutsideMoves();
        body->Show(Time::FixedStepProgress());
    }
}

// Those of the bodies come first, body by body.
std::vector<Physics::Candidate> Physics::GatherCandidates() const
{
    std::vector<Candidate> candidates;
    std::unordered_set<const Collider*> onBodies;
    std::optional<Bounds> reach;
    for (Body* body : Body::AllEnabled())
    {
        // The object may be shown a step behind, and will go a step further.
        const float margin = 0.5f + 2 * Time::FixedStep * glm::length(body->_velocity);
        for (Collider* collider : CollidersOf(*body))
        {
            candidates.push_back({collider, body});
            onBodies.insert(collider);
            // One box grows round all bodies, so two that are far apart also draw in the obstacles
            // between them. At 10 units a second and a step of 0.02 seconds the margin is 0.5 +
            // 0.4 = 0.9.
            const Bounds bounds{collider->WorldBounds().min - margin, collider->WorldBounds().max + margin};
            reach = reach ? reach->Union(bounds) : bounds;
        }
    }
    if (!reach)
        return candidates;
    for (Collider* collider : Collider::AllEnabled())
    {
        if (Touch(*reach, collider->WorldBounds()) && !onBodies.contains(collider))
            candidates.push_back({collider, nullptr});
    }
    return candidates;
}

Solid Physics::SolidOf(Body* body, std::vector<Collider*> colliders) const
{
    Solid solid{.id = body ? body->Life() : colliders.front()->Life(), .body = body, .colliders = std::move(colliders)};
    const Object& object = solid.colliders.empty() ? body->GetObject() : solid.colliders.front()->GetObject();
    solid.layerBit = 1u << object.Layer();
    solid.layerMask = _layerMasks.at(object.Layer());

    // The origin is the plain mean of the colliders' centres, whatever their sizes; without
    // colliders it is the object's own position.
    Vec3 center = solid.colliders.empty() ? object.Position() : Vec3(0);
    for (const Collider* collider : solid.colliders)
        center += collider->WorldVolume().center / static_cast<float>(solid.colliders.size());
    const Quat rotation = body ? body->GetObject().Rotation() : solid.colliders.front()->WorldVolume().rotation;
    const Quat back = glm::conjugate(rotation);
    for (const Collider* collider : solid.colliders)
    {
        Volume& volume = solid.volumes.emplace_back(collider->WorldVolume());
        volume.center = back * (volume.center - center);
        volume.rotation = back * volume.rotation;
    }

    solid.position = center;
    solid.rotation = rotation;
    if (body)
    {
        solid.centerInBody = back * (center - body->GetObject().Position());
        // The object may be shown part of the way between two steps, so a body's solid starts from
        // the simulated pose. The volumes and the offset are relative, so it does not matter that
        // they were read from the shown one.
        solid.rotation = body->_pose.rotation;
        solid.position = body->_pose.position + solid.rotation * solid.centerInBody;
        solid.torque = std::exchange(body->_torque, {});
    }
    return solid;
}

void Physics::Simulate(const std::vector<Candidate>& candidates, bool flat, std::vector<Meeting>& meetings)
{
    std::vector<Solid> solids;
    for (Body* body : Body::AllEnabled())
    {
        if (body->_isKinematic || body->IsFlat() != flat)
            continue;
        std::vector<Collider*> colliders;
        for (const Candidate& candidate : candidates)
        {
            if (candidate.body == body && !candidate.collider->_isTrigger)
                colliders.push_back(candidate.collider);
        }
        // A body without solid colliders still gets a solid, so it takes part in the step all the
        // same.
        solids.push_back(SolidOf(body, std::move(colliders)));
    }
    std::unique_ptr<Simulation>& simulation = flat ? _state->plane : _state->space;
    if (solids.empty())
    {
        simulation.reset();
        return;
    }
    for (const auto& [collider, body] : candidates)
    {
        // These are given no body, so the step's results are not written back to them. Each
        // collider of a kinematic body stands alone.
        if ((!body || body->_isKinematic) && collider->IsFlat() == flat && !collider->_isTrigger)
            solids.push_back(SolidOf(nullptr, {collider}));
    }

    if (!simulation)
        simulation = flat ? MakePlaneSimulation() : MakeSpaceSimulation();
    simulation->Step(solids, Time::FixedStep, meetings);
    for (const Solid& solid : solids)
    {
        if (!solid.body)
            continue;
        // Undoes the shift that SolidOf made from the body's origin to the middle of its
        // colliders.
        solid.body->_pose = {solid.position - solid.rotation * solid.centerInBody, solid.rotation};
        // Puts the object at the end of the step, where the overlap search and the events then
        // find it.
        solid.body->Show(1);
    }
}

void Physics::FindOverlaps(const std::vector<Candidate>& candidates, std::vector<Meeting>& meetings) const
{
    for (const auto& [trigger, triggerBody] : candidates)
    {
        if (!trigger->_isTrigger)
            continue;
        // Two triggers that overlap are entered twice, once from each side. The box test comes
        // before the exact one, to spare it for pairs that are far apart.
        for (const auto& [other, otherBody] : candidates)
        {
            // Equal bodies are either one and the same, or both missing.
            if (triggerBody != otherBody && trigger->IsFlat() == other->IsFlat() &&
                LayersMeet(trigger->GetObject().Layer(), other->GetObject().Layer()) &&
                Touch(trigger->WorldBounds(), other->WorldBounds()) &&
                Overlap(trigger->WorldVolume(), other->WorldVolume()))
                meetings.push_back({trigger, other, true});
        }
    }
}

} // namespace tov
