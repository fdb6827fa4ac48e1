/*
 * Turns shapes into one vertex and index list, split into runs that share the same settings, and
 * draws it with one call per run. The setters change only the current settings; Add compares these
 * with the last run's and starts a new run when they differ. Sprites, slices and pies all come
 * down to quads and triangles that go through Add. Nothing reaches the driver until Flush, which
 * Begin also calls, so textures must outlive the gathering.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/VertexStream.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace tov
{
namespace
{

// All three shaders share this stage, so one vertex layout serves every run.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coordinates;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 tint;
void main()
{
    uv = coordinates;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

constexpr const char* PlainSource = R"(
in vec4 tint;
out vec4 result;
void main()
{
    result = tint;
})";

// The bias picks the sharper of two mipmap levels.
constexpr const char* TexturedSource = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D image;
uniform float grey;
out vec4 result;
void main()
{
    result = texture(image, uv, -0.4) * tint;
    result.rgb = mix(result.rgb, vec3(dot(result.rgb, vec3(0.3, 0.59, 0.11))), grey);
})";

// Averages four samples at the corners of a rectangle around the pixel, reaching as far as spread
// in each direction.
constexpr const char* SoftSource = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D image;
uniform vec2 spread;
out vec4 result;
void main()
{
    vec2 across = vec2(spread.x, -spread.y);
    vec4 sum = texture(image, uv + spread) + texture(image, uv - spread) + texture(image, uv + across) + texture(image, uv - across);
    result = sum * 0.25 * tint;
})";

// The order and types of these fields must match the list given to the stream in State and the
// locations in the vertex shader.
struct Vertex
{
    Vec3 position;
    Vec2 uv;
    uint32_t color;
};

// Everything that forces a new draw call when it changes.
struct Settings
{
    Texture* texture = nullptr;
    float grey = 0;
    float spread = 0;
    bool depthTest = false;
    // Left, bottom, width and height.
    std::optional<glm::ivec4> clip;

    // Being defaulted, it also compares fields added later, so they split runs without further
    // code.
    bool operator==(const Settings&) const = default;
};

// A run reaches to the first index of the next one, or to the end of the list. The texture name is
// filled in by Flush.
struct Run
{
    Settings settings;
    size_t firstIndex = 0;
    unsigned textureName = 0;
};

// The four cuts across a sliced sprite along one axis, as positions and as texture coordinates.
struct Cuts
{
    std::array<float, 4> position;
    std::array<float, 4> uv;
};

Cuts CutAxis(const Sprite& sprite, Box2 area, int axis, Vec2 border, float scale)
{
    const float length = area.max[axis] - area.min[axis];
    // An area may be mirrored, with max below min. Giving the border the sign of the length keeps
    // the inner cuts inside: from 10 to 0 with a border of 2, they fall at 8 and 2.
    const Vec2 edge = border * std::copysign(scale, length);
    // Turns border pixels into a share of the sprite's part of the texture: 8 of 32 pixels, where
    // the sprite spans half the texture, is 0.125.
    const Vec2 uvEdge = border / sprite.size[axis] * (sprite.uv.max[axis] - sprite.uv.min[axis]);
    const Box2& uv = sprite.uv;
    return {{area.min[axis], area.min[axis] + edge.x, area.max[axis] - edge.y, area.max[axis]},
            {uv.min[axis], uv.min[axis] + uvEdge.x, uv.max[axis] - uvEdge.y, uv.max[axis]}};
}

// Where a line from the middle of the unit square, at an angle clockwise from the top, leaves it.
Vec2 SquareEdgeAt(float degrees)
{
    const Vec2 direction(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
    // Stretches the direction until its larger part is 0.5, then moves it to the middle: 45
    // degrees gives the corner (1, 1), and 90 degrees gives (1, 0.5).
    return direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y))) + 0.5f;
}

} // namespace

struct QuadBatch::State
{
    Shader plain{VertexSource, PlainSource};
    Shader textured{VertexSource, TexturedSource};
    Shader soft{VertexSource, SoftSource};
    VertexStream stream{{VertexField::Float3, VertexField::Float2, VertexField::PackedColor}};
    Mat4 viewProjection{1};
    // Applied to each vertex as it is added, so a change starts no new run.
    std::optional<Mat4> transform;
    Settings settings;
    // Kept out of the settings because it alters only the vertex colour; additive and ordinary
    // shapes can share a run.
    bool additive = false;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Run> runs;

    void Add(std::span<const QuadVertex> corners);
    void Apply(const Run& run);
};

void QuadBatch::State::Add(std::span<const QuadVertex> corners)
{
    // Only the last run is compared. Joining an earlier one would change the order in which shapes
    // cover each other.
    if (runs.empty() || runs.back().settings != settings)
        runs.push_back({settings, indices.size()});
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const QuadVertex& corner : corners)
    {
        // With premultiplied alpha, a colour that covers nothing is simply added.
        const Color& color = corner.color;
        const uint32_t packed = PackColor(Vec3(color.r, color.g, color.b) * color.a, additive ? 0 : color.a);
        vertices.push_back(
            {transform ? Vec3(*transform * Vec4(corner.position, 1)) : corner.position, corner.uv, packed});
    }
    // Makes a fan around the first corner: a quad gives 0 1 2 and 0 2 3, which requires corners
    // that go round a convex shape.
    for (uint32_t i = 2; i < corners.size(); ++i)
        indices.insert(indices.end(), {first, first + i - 1, first + i});
}

void QuadBatch::State::Apply(const Run& run)
{
    const Settings& wanted = run.settings;
    Shader& shader = !wanted.texture ? plain : wanted.spread > 0 ? soft : textured;
    shader.Use();
    shader.Set("viewProjection", viewProjection);
    if (wanted.texture)
    {
        glBindTexture(GL_TEXTURE_2D, run.textureName);
        shader.Set("grey", wanted.grey);
        // Converts pixels into texture coordinates: 2 pixels of a texture 256 wide are 2 / 256.
        shader.Set("spread", wanted.spread / wanted.texture->Size());
    }
    (wanted.depthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
    (wanted.clip ? glEnable : glDisable)(GL_SCISSOR_TEST);
    if (wanted.clip)
        glScissor(wanted.clip->x, wanted.clip->y, wanted.clip->z, wanted.clip->w);
}

QuadBatch::QuadBatch() : _state(std::make_unique<State>()) {}

QuadBatch::~QuadBatch() = default;

void QuadBatch::Begin(const Mat4& viewProjection)
{
    // Apply reads the projection at drawing time, so shapes already gathered must be drawn before
    // it is replaced.
    Flush();
    _state->viewProjection = viewProjection;
    _state->transform.reset();
    _state->settings = {};
    _state->additive = false;
}

void QuadBatch::BeginInPixels()
{
    const Vec2 size = RenderTexture::Current()->Size();
    Mat4 projection(1);
    // Maps 0 to the width onto -1 to 1: in a target 400 wide, x = 100 lands at 100 * 2 / 400 - 1 =
    // -0.5.
    projection[0].x = 2 / size.x;
    projection[1].y = 2 / size.y;
    // Flattens all depths to 0, so no z puts a shape outside the view.
    projection[2].z = 0;
    projection[3] = Vec4(-1, -1, 0, 1);
    Begin(projection);
}

void QuadBatch::Flush()
{
    State& state = *_state;
    if (state.runs.empty())
        return;
    // Preparing a texture may itself draw, so it comes before any setting is made.
    for (Run& run : state.runs)
        run.textureName = run.settings.texture ? run.settings.texture->Prepare() : 0;

    glEnable(GL_BLEND);
    // Colours arrive already multiplied by their alpha, hence the factor of one. An additive shape
    // has alpha 0, so what lies beneath keeps its full strength.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    // Shapes may be hidden by what is in the depth buffer but leave no depth themselves, so
    // see-through shapes do not cut holes into later ones.
    glDepthMask(GL_FALSE);
    state.stream.Upload(state.vertices, state.indices);
    for (size_t i = 0; i < state.runs.size(); ++i)
    {
        // Runs starting at 0 and 6 in a list of 9 indices draw 6 and 3 of them.
        const size_t end = i + 1 < state.runs.size() ? state.runs[i + 1].firstIndex : state.indices.size();
        state.Apply(state.runs[i]);
        state.stream.Draw(state.runs[i].firstIndex, end - state.runs[i].firstIndex);
    }
    // A scissor left on would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    state.vertices.clear();
    state.indices.clear();
    state.runs.clear();
}

void QuadBatch::SetStyle(const QuadStyle& style)
{
    // Clip and depth test are left as they are; a style replaces only its own four values.
    _state->settings.texture = style.texture;
    _state->settings.grey = style.grey;
    _state->settings.spread = style.spread;
    _state->additive = style.additive;
}

void QuadBatch::SetTransform(const Mat4& localToWorld)
{
    _state->transform = localToWorld;
}

void QuadBatch::ResetTransform()
{
    _state->transform.reset();
}

void QuadBatch::SetClip(std::optional<Box2> pixels)
{
    _state->settings.clip.reset();
    if (!pixels)
        return;
    // Bounds the values before they become integers, so that even an endless rectangle converts
    // properly.
    constexpr float Limit = 16384;
    const Int2 low(glm::round(glm::clamp(pixels->min, 0.0f, Limit)));
    const Int2 high(glm::round(glm::clamp(pixels->max, 0.0f, Limit)));
    // A rectangle turned inside out becomes an empty one, which hides everything, because a
    // scissor size may not be negative. Edges are rounded singly: 10.4 to 20.6 becomes 10 to 21, a
    // width of 11.
    _state->settings.clip = glm::ivec4(low, glm::max(high - low, 0));
}

void QuadBatch::SetDepthTest(bool test)
{
    _state->settings.depthTest = test;
}

void QuadBatch::AddQuad(const std::array<QuadVertex, 4>& corners)
{
    _state->Add(corners);
}

void QuadBatch::AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c)
{
    _state->Add(std::array{a, b, c});
}

void QuadBatch::AddRect(Box2 area, Box2 uv, Color color)
{
    AddQuad({{{{area.min, 0}, uv.min, color},
              {{area.min.x, area.max.y, 0}, {uv.min.x, uv.max.y}, color},
              {{area.max, 0}, uv.max, color},
              {{area.max.x, area.min.y, 0}, {uv.max.x, uv.min.y}, color}}});
}

void QuadBatch::AddSliced(const Sprite& sprite, Box2 area, float borderScale, Color color)
{
    const SpriteBorder& border = sprite.border;
    // The tiny minimum avoids a division by zero along an axis without a border.
    const Vec2 borders = glm::max(Vec2(border.left + border.right, border.bottom + border.top), 1e-6f);
    // Both axes shrink alike, so that round corners stay round.
    const Vec2 room = glm::abs(area.max - area.min) / borders;
    // Borders of 10 and 10 in an area 12 wide leave room for a scale of 0.6 at most, at which the
    // two meet and the middle vanishes.
    const float scale = std::min({borderScale, room.x, room.y});
    const Cuts x = CutAxis(sprite, area, 0, {border.left, border.right}, scale);
    const Cuts y = CutAxis(sprite, area, 1, {border.bottom, border.top}, scale);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Box2 cell{{x.position[column], y.position[row]}, {x.position[column + 1], y.position[row + 1]}};
            // Sides without a border, or a middle squeezed to nothing, give cells without area.
            // The test is for inequality, since mirrored cells have max below min.
            if (cell.min.x != cell.max.x && cell.min.y != cell.max.y)
                AddRect(cell, {{x.uv[column], y.uv[row]}, {x.uv[column + 1], y.uv[row + 1]}}, color);
        }
    }
}

void QuadBatch::AddPie(const Sprite& sprite, Box2 area, float fromDegrees, float sweepDegrees, Color color)
{
    const auto corner = [&](Vec2 at) {
        return QuadVertex{{glm::mix(area.min, area.max, at), 0}, glm::mix(sprite.uv.min, sprite.uv.max, at), color};
    };
    // More than a full turn would cover parts twice, which shows on see-through colours.
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    // A negative sweep starts from its far end, so the loop can always go clockwise: 90 with a
    // sweep of -30 runs from 60 to 90. A sweep of 0 adds nothing.
    float angle = std::fmod(fromDegrees, 360.0f) + std::min(sweep, 0.0f);
    const float end = angle + std::abs(sweep);
    // The outline bends at the corners of the square, at 45, 135 and so on, so a triangle must end
    // at each. The formula finds the first corner after the angle: 0 gives 45, and 45 gives 135. A
    // full turn from 0 takes five triangles.
    for (float nextCorner = std::floor((angle + 45) / 90) * 90 + 45; angle < end; nextCorner += 90)
    {
        const float next = std::min(nextCorner, end);
        AddTriangle(corner({0.5f, 0.5f}), corner(SquareEdgeAt(angle)), corner(SquareEdgeAt(next)));
        angle = next;
    }
}

void QuadBatch::AddSprite(const Sprite& sprite, Box2 area, Color color, float borderScale)
{
    if (sprite.border.IsEmpty())
        AddRect(area, sprite.uv, color);
    else
        AddSliced(sprite, area, borderScale, color);
}

} // namespace tov
