/*
 * Copies the scene into static buffers once, in the constructor, and replays them with three draw
 * calls a frame. Draw fills the shadow map from the light, draws the same meshes from the camera
 * into one target, copies that to the frame and blends the widgets over it. Each pass relies on
 * the GL state that the one before it left, so their order matters.
 */
#include "engine/BareFrame.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/passes/ShadowPass.h"

#include <GLES3/gl3.h>

namespace tov::bench
{
namespace
{

constexpr const char* DepthVertices = R"(
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * vec4(position, 1.0); })";

constexpr const char* MeshVertices = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
flat out vec4 lit;
void main() { lit = color; Place(position); })";

// Full shade, where Sunlight() is 0, leaves 0.7 of the colour, and full sun leaves all of it.
constexpr const char* MeshFragments = R"(
flat in vec4 lit;
out vec4 result;
void main() { result = Fogged(vec4(lit.rgb * (0.7 + 0.3 * Sunlight()), 1.0)); })";

constexpr const char* WidgetVertices = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 coordinates;
out vec2 uv;
void main() { uv = coordinates; gl_Position = vec4(position, 0.0, 1.0); })";

constexpr const char* WidgetFragments = R"(
in vec2 uv;
uniform sampler2D image;
out vec4 result;
void main() { result = texture(image, uv); })";

} // namespace

// The frame takes its size from _solid, which therefore has to stay declared before it in the
// class.
BareFrame::BareFrame(const Camera& camera, std::span<const Box2> widgets, float shadowSize)
    : _view(camera.GetView()), _lighting(Lighting::Of(camera, _view)), _depthShader(DepthVertices, "void main() {}"),
      _meshShader(Lighting::VertexText() + MeshVertices, Lighting::FragmentText(true) + MeshFragments),
      _widgetShader(WidgetVertices, WidgetFragments), _solid(camera.PixelSize().x, camera.PixelSize().y),
      _frame(_solid.Width(), _solid.Height(), RenderTexture::Kind::Flat)
{
    const Vec3 towardsLight = _lighting.suns[0].towards;
    Mat4 pose = glm::mat4_cast(LookRotation(-towardsLight));
    // The light's eye stands shadowSize away from the origin and looks back at it, with a depth
    // range of twice that. For 46 the range is 0 to 92, and the origin lies in the middle at 46.
    pose[3] = Vec4(towardsLight * shadowSize, 1);
    _lightViewProjection = View(pose, true, Vec2(shadowSize / 2), 0, shadowSize * 2).viewProjection;
    // Halves and shifts clip space from -1..1 to the 0..1 of texture coordinates and depth: -1
    // becomes 0, and 1 becomes 1.
    Mat4 toUnitRange(0.5f);
    toUnitRange[3] = Vec4(0.5f, 0.5f, 0.5f, 1);
    _lighting.worldToShadow = toUnitRange * _lightViewProjection;
    ShadowPass::CreateMap(_shadowMap, _shadowFramebuffer);
    _lighting.shadowTexture = _shadowMap.Get();
    UploadMeshes();
    UploadWidgets(widgets);
}

void BareFrame::Draw()
{
    RenderTexture::Scope frame(_frame);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.Get());
    glViewport(0, 0, ShadowPass::MapSide, ShadowPass::MapSide);
    RenderTexture::ClearDepth();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // The shadow map keeps the faces turned away from the light, so that lit faces do not shadow
    // themselves through rounding. The clockwise winding set above also holds for the next pass,
    // which culls the back faces instead.
    glCullFace(GL_FRONT);
    _depthShader.Use();
    _depthShader.Set("viewProjection", _lightViewProjection);
    _meshes.Draw(0, _meshIndexCount);
    {
        RenderTexture::Scope solid(_solid);
        RenderTexture::Clear({0, 0, 0});
        RenderTexture::ClearDepth();
        glCullFace(GL_BACK);
        _lighting.Use(_meshShader, _view);
        _meshes.Draw(0, _meshIndexCount);
        glDisable(GL_CULL_FACE);
        _solid.CopyTo(_frame);
    }
    glEnable(GL_BLEND);
    _widgetShader.Use();
    _widgetShader.SetTexture("image", 0, _widgetTexture.Prepare());
    _widgets.Draw(0, _widgetIndexCount);
}

void BareFrame::UploadMeshes()
{
    struct Vertex
    {
        Vec3 position;
        uint32_t color;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshRenderer* renderer : MeshRenderer::AllEnabled())
    {
        // Both passes share these buffers, so a mesh outside the camera's view casts no shadow
        // here either.
        if (!_view.Sees(renderer->WorldBounds()))
            continue;
        const Mesh& mesh = *renderer->_mesh;
        for (const Face& face : mesh.faces)
        {
            const auto first = static_cast<uint32_t>(vertices.size());
            const uint32_t color = PackColor(RgbOf(face.surface.color), 1);
            // Corners are stored in world space and not shared between faces, as each face has its
            // own flat colour. An object that moves later stays where it was in this copy.
            for (uint32_t i = 0; i < face.cornerCount; ++i)
                vertices.push_back({renderer->GetObject().ToWorld(mesh.positions[face.corners[i]]), color});
            AddTriangles(indices, {first, first + 1, first + 2, first + 3}, face.cornerCount);
        }
    }
    _meshes.Upload(vertices, indices);
    _meshIndexCount = indices.size();
}

void BareFrame::UploadWidgets(std::span<const Box2> widgets)
{
    std::vector<Vec4> vertices;
    std::vector<uint32_t> indices;
    for (const Box2& box : widgets)
    {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (Vec2 corner : PictureCorners)
        {
            const Vec2 uv = corner * 0.5f + 0.5f;
            // Pixels become clip coordinates: in a frame 540 wide, x = 135 gives 0.25, then 0.5,
            // then -0.5.
            vertices.emplace_back(glm::mix(box.min, box.max, uv) / _frame.Size() * 2.0f - 1.0f, uv);
        }
        AddTriangles(indices, {first, first + 1, first + 2, first + 3}, 4);
    }
    _widgets.Upload(vertices, indices);
    _widgetIndexCount = indices.size();
}

} // namespace tov::bench
