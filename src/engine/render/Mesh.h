#pragma once

#include "core/Math.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tov
{

// How a face of a mesh looks before light and materials.
struct Surface
{
    Color color{1, 1, 1, 1};
    // Multiplies the colour, and whatever a material paints in its place.
    float shade = 1;
    // From 0, lit as usual, to 1, showing its full colour in any light.
    float glow = 0;
    // Shines with the environment's lamp colour.
    bool lamp = false;
    // An index into the mesh's slots.
    uint8_t slot = 0;
};

// A flat triangle or quadrilateral of one colour, seen from the side that its normal points to.
struct Face
{
    Vec3 normal;
    // dot(normal, any corner).
    float distance = 0;
    std::array<uint32_t, 4> corners{};
    uint32_t cornerCount = 0;
    // The corner that no other face colours, which carries this face's colour when faces share their corners; -1 when
    // the others have taken them all.
    int8_t ownCorner = -1;
    Surface surface;
};

// Flat-shaded geometry, shared by everything that shows it.
struct Mesh
{
    static constexpr int MorphCount = 2;
    using Weights = std::array<float, MorphCount>;

    std::vector<Vec3> positions;
    std::vector<Face> faces;
    // For each weight, how far every position moves when it is 1; empty when nothing does.
    std::array<std::vector<Vec3>, MorphCount> morphs;
    // The names under which a material can repaint groups of faces.
    std::vector<std::string> slots{""};
    Bounds bounds{};
    bool hasClearFaces = false;

    // Adds a convex polygon of existing positions, clockwise as seen from outside. One without area is left out.
    void AddPolygon(std::span<const uint32_t> corners, const Surface& surface);
    uint8_t SlotNamed(const std::string& name);
    // To be called once all positions and faces are in.
    void Finish();

    bool IsMorphedBy(const Weights& weights) const;
    Mesh Morphed(const Weights& weights) const;
    int TriangleCount() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace tov
