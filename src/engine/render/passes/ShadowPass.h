#pragma once

#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/MeshInstance.h"

#include <optional>

namespace tov
{

// Draws the main light's shadow map, fitted to the part of the scene that is in view.
class ShadowPass
{
public:
    static constexpr int MapSide = 1024;

    ShadowPass();

    // Makes a depth texture that shaders can compare with, and the framebuffer that draws into it.
    static void CreateMap(GlName& map, GlName& framebuffer);

    // Enters the map in the lighting, unless nothing casts a shadow within the distance.
    void Draw(std::span<const MeshInstance> instances, const View& view, float distance, Lighting& lighting);

private:
    void AddCaster(const MeshInstance& instance, Vec3 towardsLight);

    Shader _shader;
    VertexStream _stream{{VertexField::Float3}};
    GlName _map{GlName::Kind::Texture};
    GlName _framebuffer{GlName::Kind::Framebuffer};
    std::vector<Vec3> _vertices;
    std::vector<uint32_t> _indices;
};

} // namespace tov
