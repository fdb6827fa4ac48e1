#include "engine/render/passes/ShadowPass.h"

#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace tov
{
namespace
{

constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
void main()
{
    gl_Position = viewProjection * vec4(position, 1.0);
})";

const Bounds Nothing{Vec3(INFINITY), Vec3(-INFINITY)};

bool CastsShadow(const MeshInstance& instance)
{
    return instance.castsShadow && instance.Opacity() > 0.6f;
}

// The box, in the light's space, round what the view sees between two heights.
Bounds SeenBetween(const View& view, float distance, float bottom, float top, const Mat4& worldToLight)
{
    std::array<Vec3, 4> nearCorners;
    std::array<Vec3, 4> farCorners;
    for (size_t i = 0; i < 4; ++i)
    {
        nearCorners[i] = view.PointAt(PictureCorners[i], view.nearDistance);
        farCorners[i] = view.PointAt(PictureCorners[i], std::min(distance, view.farDistance));
    }
    Bounds seen = Nothing;
    const auto includeEdge = [&](Vec3 low, Vec3 high) {
        if (low.y > high.y)
            std::swap(low, high);
        if (high.y < bottom || low.y > top)
            return;
        const float rise = high.y - low.y;
        const float enter = low.y < bottom ? (bottom - low.y) / rise : 0;
        const float leave = high.y > top ? (top - low.y) / rise : 1;
        for (float share : {enter, leave})
        {
            const Vec3 point(worldToLight * Vec4(glm::mix(low, high, share), 1));
            seen = seen.Union({point, point});
        }
    };
    for (size_t i = 0; i < 4; ++i)
    {
        includeEdge(nearCorners[i], farCorners[i]);
        includeEdge(nearCorners[i], nearCorners[(i + 1) % 4]);
        includeEdge(farCorners[i], farCorners[(i + 1) % 4]);
    }
    return seen;
}

// The box round a caster and its shadow, as far down as the lowest thing in the world; none when the sun is so low that
// shadows have no end.
std::optional<Bounds> ShadowReach(const Bounds& caster, Vec3 towardsLight, float bottom)
{
    if (towardsLight.y < 0.05f)
        return std::nullopt;
    const Vec3 offset = -towardsLight * ((caster.max.y - bottom) / towardsLight.y);
    return caster.Union({caster.min + offset, caster.max + offset});
}

// The light's view of the casters whose shadows can be seen; none when there are none.
std::optional<View> FitLight(const Bounds& world, const View& view, float distance, Vec3 towardsLight)
{
    Mat4 pose = glm::mat4_cast(LookRotation(-towardsLight));
    const Mat4 worldToLight = glm::transpose(pose);
    const Bounds casters = world.Transformed(worldToLight);
    const Bounds seen = SeenBetween(view, distance, world.min.y - 1, world.max.y, worldToLight);
    const Vec2 low = glm::max(Vec2(casters.min), Vec2(seen.min));
    const Vec2 high = glm::min(Vec2(casters.max), Vec2(seen.max));
    if (!(low.x < high.x && low.y < high.y))
        return std::nullopt;

    // The size changes by steps and the place by whole texels, so that shadows stand still while the camera pans.
    const Vec2 size = glm::exp2(glm::ceil(glm::log2((high - low) * 1.02f) * 4.0f) / 4.0f);
    const Vec2 texel = size / float(ShadowPass::MapSide);
    const Vec2 center = glm::round((low + high) * 0.5f / texel) * texel;
    pose[3] = pose * Vec4(center, casters.min.z - 1, 1);
    return View(pose, true, size * 0.5f, 0, casters.max.z - casters.min.z + 2);
}

} // namespace

ShadowPass::ShadowPass() : _shader(VertexSource, "void main() {}") {}

void ShadowPass::Draw(std::span<const MeshInstance> instances, const View& view, float distance, Lighting& lighting)
{
    const Lighting::Sun& sun = lighting.suns[0];
    if (instances.empty() || distance <= 0 || sun.shadowStrength <= 0)
        return;
    Bounds world = Nothing;
    for (const MeshInstance& instance : instances)
        world = world.Union(instance.bounds);
    const std::optional<View> light = FitLight(world, view, distance, sun.towards);
    if (!light)
        return;
    // A caster counts when it is in the light's view and its shadow may fall where the camera looks.
    const auto castsWhereSeen = [&](const MeshInstance& instance) {
        if (!CastsShadow(instance) || !light->Sees(instance.bounds))
            return false;
        const std::optional<Bounds> reach = ShadowReach(instance.bounds, sun.towards, world.min.y - 1);
        return !reach || view.Sees(*reach);
    };
    _vertices.clear();
    _indices.clear();
    for (const MeshInstance& instance : instances)
    {
        if (castsWhereSeen(instance))
            AddCaster(instance, sun.towards);
    }
    if (_indices.empty())
        return;

    if (!_map.IsMade())
        CreateMap(_map, _framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Get());
    glViewport(0, 0, MapSide, MapSide);
    RenderTexture::ClearDepth();
    // The rim stays empty, so whatever lies outside the map is lit.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, MapSide - 2, MapSide - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    _shader.Use();
    _shader.Set("viewProjection", light->viewProjection);
    _stream.Upload(_vertices, _indices);
    _stream.Draw(0, _indices.size());
    ++VertexStream::DrawnForShadows().draws;
    VertexStream::DrawnForShadows().triangles += static_cast<int64_t>(_indices.size() / 3);
    glDisable(GL_SCISSOR_TEST);
    RenderTexture::BindCurrent();

    // The bias keeps the buried sides of tiles from showing as dotted seams.
    const float bias = 2.6f * std::max(light->halfSize.x, light->halfSize.y) / MapSide / light->farDistance;
    Mat4 toUnitRange(0.5f);
    toUnitRange[3] = Vec4(0.5f, 0.5f, 0.5f - bias, 1);
    lighting.worldToShadow = toUnitRange * light->viewProjection;
    lighting.shadowTexture = _map.Get();
}

// Only the faces turned from the light are drawn: a lit face then never shadows itself, and open ground costs nothing.
void ShadowPass::AddCaster(const MeshInstance& instance, Vec3 towardsLight)
{
    const FaceFilter filter(instance.matrix, Vec4(-towardsLight, 0));
    const auto first = static_cast<uint32_t>(_vertices.size());
    const size_t indicesBefore = _indices.size();
    for (const Face& face : instance.mesh->faces)
    {
        const auto& [a, b, c, d] = face.corners;
        if (filter.Faces(face) && face.surface.color.a >= 1)
            AddTriangles(_indices, {first + a, first + b, first + c, first + d}, face.cornerCount);
    }
    if (_indices.size() == indicesBefore)
        return;
    for (Vec3 position : instance.mesh->positions)
        _vertices.emplace_back(instance.matrix * Vec4(position, 1));
}

void ShadowPass::CreateMap(GlName& map, GlName& framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    glBindTexture(GL_TEXTURE_2D, map.Get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, MapSide, MapSide);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.Get(), 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace tov
