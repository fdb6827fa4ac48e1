#pragma once

#include "core/Service.h"
#include "engine/physics/Volume.h"

#include <array>
#include <memory>
#include <vector>

namespace tov
{

class Body;
class Collider;
struct Solid;
struct Meeting;

// Moves the bodies and reports their contacts. Only the colliders near a body are simulated, so a large scene of
// obstacles is cheap, and one without bodies is free.
class Physics : public Service<Physics>
{
public:
    Physics();
    ~Physics() override;

    // Whether colliders on two layers meet, triggers included. At first all do.
    void SetLayersMeet(int first, int second, bool meet);
    bool LayersMeet(int first, int second) const { return (_layerMasks.at(first) >> second & 1u) != 0; }

    // The engine calls the first after each of the components' fixed steps, and the second after the last of a frame.
    void FixedStep();
    void ShowBodies();

private:
    struct Candidate;
    struct State;

    std::vector<Candidate> GatherCandidates() const;
    Solid SolidOf(Body* body, std::vector<Collider*> colliders) const;
    void Simulate(const std::vector<Candidate>& candidates, bool flat, std::vector<Meeting>& meetings);
    void FindOverlaps(const std::vector<Candidate>& candidates, std::vector<Meeting>& meetings) const;

    std::array<std::uint32_t, 32> _layerMasks{};
    std::unique_ptr<State> _state;
};

} // namespace tov
