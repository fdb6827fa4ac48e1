/*
 * Builds flat-shaded meshes and derives what drawing them needs. AddPolygon cuts polygons into
 * faces that each carry a plane, and reads positions, so those must be in first. Finish then hands
 * out colour corners, evens out the morphs and measures the bounds. Morphed works on a copy and
 * fits the planes again.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace tov
{
namespace
{

// False when the face has no area.
bool FitPlane(Face& face, const std::vector<Vec3>& positions)
{
    // The index wraps, so corner(3) of a triangle is corner 0 and the cross product below serves
    // triangles and quadrilaterals alike. Its length is twice the area.
    const auto corner = [&](uint32_t i) { return positions[face.corners[i % face.cornerCount]]; };
    const Vec3 area = glm::cross(corner(2) - corner(0), corner(3) - corner(1));
    const float size = glm::length(area);
    face.normal = size > 1e-9f ? area / size : Vec3(0);
    face.distance = glm::dot(face.normal, corner(0));
    return size > 1e-9f;
}

} // namespace

void Mesh::AddPolygon(std::span<const uint32_t> corners, const Surface& surface)
{
    // Fans out from corner 0, two triangles at a time: five corners give the quadrilateral 0 1 2 3
    // and the triangle 0 3 4, whose unused fourth entry repeats the last corner.
    for (size_t i = 1; i + 1 < corners.size(); i += 2)
    {
        Face face;
        face.surface = surface;
        face.cornerCount = i + 2 < corners.size() ? 4 : 3;
        face.corners = {corners[0], corners[i], corners[i + 1], corners[i + face.cornerCount - 2]};
        if (FitPlane(face, positions))
            faces.push_back(face);
    }
    hasClearFaces = hasClearFaces || surface.color.a < 1;
}

uint8_t Mesh::SlotNamed(const std::string& name)
{
    // A name not found yields the size of the list, which is the index it gets when appended. The
    // check comes first, so a 257th slot throws and leaves the list as it was.
    const size_t index = std::ranges::find(slots, name) - slots.begin();
    if (index > UINT8_MAX)
        throw std::length_error("A mesh has too many material slots");
    if (index == slots.size())
        slots.push_back(name);
    return static_cast<uint8_t>(index);
}

void Mesh::Finish()
{
    std::vector<bool> isTaken(positions.size());
    for (Face& face : faces)
    {
        // First come, first served: of two quadrilaterals that list the same corners in the same
        // order, the first takes corner 0 and the second corner 1.
        face.ownCorner = -1;
        for (uint32_t i = 0; i < face.cornerCount && face.ownCorner < 0; ++i)
        {
            if (!isTaken[face.corners[i]])
            {
                isTaken[face.corners[i]] = true;
                face.ownCorner = static_cast<int8_t>(i);
            }
        }
    }
    for (std::vector<Vec3>& morph : morphs)
    {
        // Positions added after a morph was filled do not move with it.
        if (!morph.empty())
            morph.resize(positions.size(), Vec3(0));
    }
    if (positions.empty())
        return;
    bounds = {positions[0], positions[0]};
    for (Vec3 position : positions)
        bounds = bounds.Union({position, position});
}

bool Mesh::IsMorphedBy(const Weights& weights) const
{
    for (int i = 0; i < MorphCount; ++i)
    {
        if (weights[i] != 0 && !morphs[i].empty())
            return true;
    }
    return false;
}

Mesh Mesh::Morphed(const Weights& weights) const
{
    Mesh result = *this;
    for (int i = 0; i < MorphCount; ++i)
    {
        for (size_t position = 0; position < morphs[i].size(); ++position)
            result.positions[position] += morphs[i][position] * weights[i];
    }
    // Moved corners change the planes. A face that the morph flattens stays in the list, with a
    // zero normal.
    for (Face& face : result.faces)
        FitPlane(face, result.positions);
    return result;
}

int Mesh::TriangleCount() const
{
    int count = 0;
    for (const Face& face : faces)
        count += static_cast<int>(face.cornerCount) - 2;
    return count;
}

} // namespace tov
