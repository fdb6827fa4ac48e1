#pragma once

#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/MeshInstance.h"

namespace tov
{

// Draws meshes. Their faces are flat, so they are culled, coloured and lit here, once each, and all go to the driver
// in one call: without a GPU, vertices and draw calls cost far more than that.
class MeshPass
{
public:
    MeshPass();

    static bool HasClearFaces(const MeshInstance& instance);

    // Draws those in view, nearest first.
    void DrawSolid(std::span<const MeshInstance> instances, const View& view, const Lighting& lighting);
    // The same in two halves: the first makes the faces without the driver, so it may run on another thread while the
    // driver is busy.
    void PrepareSolid(std::span<const MeshInstance> instances, const View& view, const Lighting& lighting);
    void DrawPrepared(const View& view, const Lighting& lighting);
    void DrawClear(const MeshInstance& instance, const View& view, const Lighting& lighting);

private:
    struct Vertex
    {
        Vec3 position;
        uint32_t lit;
        uint32_t shaded;
    };

    void AddFaces(const MeshInstance& instance, bool clear, const View& view, const Lighting& lighting);
    void FindPaints(const Mesh& mesh, const Material& material);
    void Upload(const View& view, const Lighting& lighting);

    Shader _shadowed;
    Shader _unshadowed;
    VertexStream _stream{{VertexField::Float3, VertexField::PackedColor, VertexField::PackedColor}};
    std::vector<std::pair<float, const MeshInstance*>> _byDistance;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    // Of the instance being added: each slot's new colour, if any.
    std::vector<const Color*> _paints;
};

} // namespace tov
