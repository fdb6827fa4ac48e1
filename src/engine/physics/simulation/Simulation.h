#pragma once

#include "engine/physics/Collider.h"

#include <map>
#include <span>

namespace tov
{

class Body;

// One rigid thing in a step: a body that moves, or a single collider that it may run into.
struct Solid
{
    LifeId id;
    Body* body = nullptr; // Null for an obstacle.
    std::vector<Collider*> colliders;
    std::vector<Volume> volumes; // One for each collider, about the centre of mass.
    Vec3 position;               // Of the centre of mass.
    Quat rotation;
    Vec3 centerInBody;
    Vec3 torque;
    std::uint32_t layerBit = 0;
    std::uint32_t layerMask = 0;
};

// Two colliders that touch or overlap.
struct Meeting
{
    Ref<Collider> first;
    Ref<Collider> second;
    bool isTrigger = false;
};

// A physics library behind the little that we ask of it.
class Simulation
{
public:
    virtual ~Simulation() = default;

    // Updates the solids' placements and their bodies' velocities, and adds the collisions to `meetings`. Gravity and
    // forces are in the velocities already. What is left out of a step is forgotten.
    virtual void Step(std::span<Solid> solids, float seconds, std::vector<Meeting>& meetings) = 0;
};

std::unique_ptr<Simulation> MakeSpaceSimulation();
std::unique_ptr<Simulation> MakePlaneSimulation();
bool Overlap(const Volume& first, const Volume& second);

inline std::uint64_t KeyOf(LifeId life)
{
    return std::uint64_t{life.slot} << 32 | life.generation;
}

// Whether a library's copy of `built` can still stand for `present`. Slight changes of shape are not worth a new one.
bool HasSameBuild(const Solid& built, const Solid& present);

// Keeps a library's own objects, one `Proxy` for each solid, from step to step: that is what lets piles come to rest.
template <class Proxy>
class ProxySet
{
public:
    // The proxies of these solids, in their order. Missing and outdated ones are made from the solid and `world`.
    template <class World>
    std::vector<Proxy*> Match(std::span<Solid> solids, World& world)
    {
        std::vector<Proxy*> proxies;
        auto earlier = std::exchange(_entries, {});
        for (const Solid& solid : solids)
        {
            auto node = earlier.extract(KeyOf(solid.id));
            const auto entry = node && HasSameBuild(node.mapped().built, solid)
                                   ? _entries.insert(std::move(node)).position
                                   : _entries.try_emplace(KeyOf(solid.id), solid, world).first;
            proxies.push_back(&entry->second.proxy);
        }
        return proxies;
    }

private:
    struct Entry
    {
        template <class World>
        Entry(const Solid& solid, World& world) : built(solid), proxy(solid, world)
        {
        }

        Solid built; // Only to compare with: its pointers may dangle.
        Proxy proxy;
    };

    std::map<std::uint64_t, Entry> _entries;
};

} // namespace tov
