/*
 * Turns mesh instances into one list of vertices and indices, lit on the CPU, and draws it either
 * as solid or as see-through faces. PrepareSolid fills the list through AddFaces, and DrawPrepared
 * uploads and draws it. DrawClear does both for a single instance and refills the same list, so it
 * must not come between those two halves. Each face carries a lit and a shaded colour, which the
 * fragment shader mixes by how much sunlight arrives.
 */
#include "engine/render/passes/MeshPass.h"

#include <GLES3/gl3.h>

namespace tov
{
namespace
{

constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 litColor;
layout(location = 2) in vec4 shadedColor;
flat out vec4 lit;
flat out vec4 shaded;
void main()
{
    lit = litColor;
    shaded = shadedColor;
    Place(position);
})";

constexpr const char* FragmentSource = R"(
flat in vec4 lit;
flat in vec4 shaded;
out vec4 result;
void main()
{
    result = Fogged(mix(shaded, lit, Sunlight()));
})";

const Material NoMaterial;
// A multiple of three, so that no run splits a triangle.
constexpr size_t IndicesPerRun = 3 * 6000;

} // namespace

MeshPass::MeshPass()
    : _shadowed(Lighting::VertexText() + VertexSource, Lighting::FragmentText(true) + FragmentSource),
      _unshadowed(Lighting::VertexText() + VertexSource, Lighting::FragmentText(false) + FragmentSource)
{
}

bool MeshPass::HasClearFaces(const MeshInstance& instance)
{
    return instance.mesh->hasClearFaces || instance.Opacity() < 1;
}

void MeshPass::DrawSolid(std::span<const MeshInstance> instances, const View& view, const Lighting& lighting)
{
    PrepareSolid(instances, view, lighting);
    DrawPrepared(view, lighting);
}

void MeshPass::PrepareSolid(std::span<const MeshInstance> instances, const View& view, const Lighting& lighting)
{
    _byDistance.clear();
    for (const MeshInstance& instance : instances)
    {
        // A fading mesh is left out whole. An opaque mesh with some see-through faces stays in,
        // and AddFaces skips those faces.
        if (instance.Opacity() >= 1 && view.Sees(instance.bounds))
            _byDistance.emplace_back(view.DistanceAhead(instance.bounds.Center()), &instance);
    }
    std::ranges::sort(_byDistance);
    _vertices.clear();
    _indices.clear();
    for (const auto& [distance, instance] : _byDistance)
        AddFaces(*instance, false, view, lighting);
}

void MeshPass::DrawPrepared(const View& view, const Lighting& lighting)
{
    if (_indices.empty())
        return;
    Upload(view, lighting);
    glDisable(GL_BLEND);
    // A software driver starts drawing a batch only once it is handed over: in runs, its threads draw the nearest
    // meshes while the next run is being sorted into tiles.
    for (size_t first = 0; first < _indices.size(); first += IndicesPerRun)
    {
        if (first > 0)
            glFlush();
        _stream.Draw(first, std::min(IndicesPerRun, _indices.size() - first));
    }
}

void MeshPass::DrawClear(const MeshInstance& instance, const View& view, const Lighting& lighting)
{
    _vertices.clear();
    _indices.clear();
    AddFaces(instance, true, view, lighting);
    if (_indices.empty())
        return;
    Upload(view, lighting);
    // A fading mesh first lays down its depth, so that its insides do not show through.
    if (instance.Opacity() < 1)
    {
        // The second draw passes the depth test at equal depth, because Upload sets GL_LEQUAL.
        // Only the nearest faces are therefore blended.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        _stream.Draw(0, _indices.size());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is one because AddFaces has already multiplied the colours by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _stream.Draw(0, _indices.size());
}

void MeshPass::AddFaces(const MeshInstance& instance, bool clear, const View& view, const Lighting& lighting)
{
    const Mesh& mesh = *instance.mesh;
    const Material& material = instance.material ? *instance.material : NoMaterial;
    const FaceFilter filter(instance.matrix, view.orthographic ? Vec4(-view.forward, 0) : Vec4(view.eye, 1));
    const Vec3 tint = RgbOf(instance.color) * RgbOf(material.tint);
    const float opacity = instance.Opacity();
    // Fills _paints for this mesh, and has to run before the loop below looks up slots in it.
    FindPaints(mesh, material);
    // The faces share their corners, and each one's colour goes on the corner that is its own.
    const auto first = static_cast<uint32_t>(_vertices.size());
    const size_t indicesBefore = _indices.size();
    for (Vec3 position : mesh.positions)
        _vertices.push_back({instance.matrix * Vec4(position, 1), 0, 0});

    for (const Face& face : mesh.faces)
    {
        const Surface& surface = face.surface;
        const float alpha = surface.color.a * opacity;
        // The instance's opacity counts as well: an opaque surface on a mesh of opacity 0.5 has
        // alpha 0.5 and belongs to the clear faces.
        if (!filter.Faces(face) || (alpha < 1) != clear)
            continue;
        const Color* paint = _paints[surface.slot];
        // A paint replaces only the colour. The alpha above still comes from the surface.
        const Vec3 own = RgbOf(paint ? *paint : surface.color) * surface.shade * tint;
        const Vec3 color = glm::mix(own, RgbOf(material.overlay), material.overlay.a);
        const Vec3 emission = RgbOf(material.emission) + (surface.lamp ? RgbOf(lighting.atmosphere.lampGlow) : Vec3(0));
        const float glow = material.unlit ? 1 : surface.glow;
        const auto under = [&](Vec3 light) {
            // Glow pulls the light towards full white, so at 1 neither sun nor shadow matters. The
            // limit of 1 comes before the multiplication, which keeps each channel no greater than
            // alpha.
            return PackColor(glm::min(color * glm::mix(light, Vec3(1), glow) + emission, 1.0f) * alpha, alpha);
        };
        const Lighting::Exposure exposure = lighting.ExposureOf(filter.WorldNormal(face));

        // The corners are rotated to put the face's own one first, which keeps their winding. With
        // own corner 2 of four, the order becomes 2, 3, 0, 1. A negative value starts at 0.
        const uint32_t start = std::max<int8_t>(face.ownCorner, 0);
        std::array<uint32_t, 4> corners{};
        for (uint32_t i = 0; i < face.cornerCount; ++i)
            corners[i] = first + face.corners[(start + i) % face.cornerCount];
        // A face without a corner of its own gets a copy of its first vertex, since writing its
        // colours to the shared one could recolour another face.
        if (face.ownCorner < 0)
        {
            _vertices.push_back(_vertices[corners[0]]);
            corners[0] = static_cast<uint32_t>(_vertices.size() - 1);
        }
        _vertices[corners[0]].lit = under(exposure.lit);
        _vertices[corners[0]].shaded = under(exposure.shaded);
        AddTriangles(_indices, corners, face.cornerCount);
    }
    // No index refers to these vertices when every face was skipped, so they are taken back out.
    if (_indices.size() == indicesBefore)
        _vertices.resize(first);
}

// The pointers lead into the material, so they hold only while it lives and its paints stay put.
// Paints for slots that the mesh lacks are ignored, and of two for the same slot the later wins.
void MeshPass::FindPaints(const Mesh& mesh, const Material& material)
{
    _paints.assign(mesh.slots.size(), nullptr);
    for (const Material::Paint& paint : material.paints)
    {
        const auto slot = std::ranges::find(mesh.slots, paint.slot);
        if (slot != mesh.slots.end())
            _paints[slot - mesh.slots.begin()] = &paint.color;
    }
}

void MeshPass::Upload(const View& view, const Lighting& lighting)
{
    // A shadow texture of 0 means that no map was drawn, and the other shader treats everything as
    // sunlit.
    lighting.Use(lighting.shadowTexture ? _shadowed : _unshadowed, view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    _stream.Upload(_vertices, _indices);
}

} // namespace tov
