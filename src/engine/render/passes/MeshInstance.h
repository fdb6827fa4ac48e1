#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tov
{

// One mesh at one place, for the length of one picture.
struct MeshInstance
{
    const Mesh* mesh = nullptr;
    Mat4 matrix{1};
    Bounds bounds{};
    const Material* material = nullptr;
    Color color{1, 1, 1, 1};
    bool castsShadow = true;
    int order = 0;

    float Opacity() const { return color.a * (material ? material->tint.a : 1); }
};

// Tells which faces of a placed mesh look at a viewer, without moving any of them.
class FaceFilter
{
public:
    // The viewer is a point (w = 1) or the direction towards a very far one (w = 0).
    FaceFilter(const Mat4& matrix, Vec4 viewer)
    {
        const Vec3 x(matrix[0]);
        const Vec3 y(matrix[1]);
        const Vec3 z(matrix[2]);
        _normalMatrix = {glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)};
        const float volume = glm::dot(x, _normalMatrix[0]);
        if (volume < 0)
            _normalMatrix = -_normalMatrix;
        // The viewer in the mesh's space, times the volume: this way a flattened mesh needs no division by zero.
        _viewer = Vec4((Vec3(viewer) - Vec3(matrix[3]) * viewer.w) * _normalMatrix, viewer.w * std::abs(volume));
    }

    bool Faces(const Face& face) const { return glm::dot(face.normal, Vec3(_viewer)) > face.distance * _viewer.w; }
    Vec3 WorldNormal(const Face& face) const { return glm::normalize(_normalMatrix * face.normal); }

private:
    glm::mat3 _normalMatrix;
    Vec4 _viewer;
};

// Adds the one or two triangles of a face, whose corners are the given vertices. Each ends with the first corner, the
// vertex whose outputs a flat input takes.
inline void AddTriangles(std::vector<uint32_t>& indices, const std::array<uint32_t, 4>& corners, uint32_t cornerCount)
{
    for (uint32_t i = 2; i < cornerCount; ++i)
    {
        indices.push_back(corners[i - 1]);
        indices.push_back(corners[i]);
        indices.push_back(corners[0]);
    }
}

} // namespace tov
