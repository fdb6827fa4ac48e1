#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"
#include "engine/render/passes/Lighting.h"

namespace tov::bench
{

// The yardstick for the renderer: the present scene's triangles in buffers that never change, drawn with one call for
// each pass (shadow map, multisampled picture, interface) and no work on our side.
class BareFrame
{
public:
    // The widgets are rectangles of the screen; shadowSize is that of the area which the light has to cover.
    BareFrame(const Camera& camera, std::span<const Box2> widgets, float shadowSize);

    void Draw();
    size_t TriangleCount() const { return _meshIndexCount / 3; }

private:
    void UploadMeshes();
    void UploadWidgets(std::span<const Box2> widgets);

    View _view;
    Lighting _lighting;
    Mat4 _lightViewProjection;
    Shader _depthShader;
    Shader _meshShader;
    Shader _widgetShader;
    VertexStream _meshes{{VertexField::Float3, VertexField::PackedColor}};
    VertexStream _widgets{{VertexField::Float2, VertexField::Float2}};
    size_t _meshIndexCount = 0;
    size_t _widgetIndexCount = 0;
    GlName _shadowMap{GlName::Kind::Texture};
    GlName _shadowFramebuffer{GlName::Kind::Framebuffer};
    Texture _widgetTexture{Picture(64, 64, {1, 1, 1, 0.5f})};
    RenderTexture _solid;
    RenderTexture _frame;
};

} // namespace tov::bench
