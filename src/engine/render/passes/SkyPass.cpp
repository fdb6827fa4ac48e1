/*
 * Paints the sky behind whatever is already in the picture, as one quad over the whole view. Draw
 * gives each corner a direction of sight, and the fragment shader works out gradient, stars and
 * clouds from the direction between them. It relies on the depth buffer to keep solid things in
 * front, so they have to be drawn earlier.
 */
#include "engine/render/passes/SkyPass.h"

#include "engine/render/passes/Lighting.h"

#include <GLES3/gl3.h>

namespace tov
{
namespace
{

// A depth of 1 is the far end of the range, so the sky passes the test only where nothing nearer
// is stored.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 corner;
layout(location = 1) in vec3 direction;
out vec3 sight;
void main()
{
    sight = direction;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

// The gradient depends on height alone: at direction.y 0.25, height is 1 - 0.45 = 0.55, and its
// square gives about 30 percent horizon. Below the horizon it is all horizon colour. Cloud columns
// are taken modulo their count, so the cells match where the turn closes. The night value brings
// out the stars and fades the clouds.
constexpr const char* FragmentSource = R"(
uniform vec3 horizon;
uniform vec3 zenith;
uniform vec3 cloud;
uniform float night;
uniform float time;
in vec3 sight;
out vec4 result;

float Chance(vec2 cell)
{
    vec3 mixed = fract(cell.xyx * 0.1031);
    mixed += dot(mixed, mixed.yzx + 33.33);
    return fract((mixed.x + mixed.y) * mixed.z);
}

// Three puffs on a flat base in most cells of a band round the sky. The place is (turns, height).
float Cloud(vec2 place)
{
    const float columns = 14.0;
    float row = floor(place.y * 6.0 - 0.2);
    vec2 grid = vec2((place.x + time * 0.0006) * columns + row * 0.43, place.y * 6.0 - 0.2);
    float chance = Chance(vec2(mod(floor(grid.x), columns), row) + 7.0);
    vec2 p = (fract(grid) - vec2(0.35 + chance * 0.3, 0.15 + fract(chance * 9.0) * 0.3)) * vec2(2.7, 1.0) / (0.6 + chance * 0.5);
    float puffs = min(length(p - vec2(0.0, 0.14)) - 0.3, length(vec2(abs(p.x + 0.02) - 0.38, p.y - 0.04)) - 0.2);
    return smoothstep(-0.012, 0.012, min(-puffs, p.y + 0.02)) * step(0.3, chance) * step(0.0, row) * step(row, 3.0);
}

float Star(vec2 place)
{
    vec2 grid = place * vec2(190.0, 30.0);
    float chance = Chance(floor(grid));
    vec2 offset = fract(grid) - 0.2 - 0.6 * vec2(fract(chance * 17.0), fract(chance * 53.0));
    return smoothstep(-0.09, -0.02, -length(offset)) * step(0.6, chance) * abs(fract(chance * 31.0 + time * 0.2) * 1.4 - 0.4);
}

void main()
{
    vec3 direction = normalize(sight);
    vec2 place = vec2(atan(direction.x, direction.z) * 0.159155, direction.y);
    float height = 1.0 - clamp(direction.y * 1.8, 0.0, 1.0);
    vec3 color = mix(zenith, horizon, height * height);
    color += Star(place) * night * (1.0 - height * height);
    result = vec4(mix(color, cloud, Cloud(place) * 0.9 * (1.0 - night * 0.9)), 1.0);
})";

struct Vertex
{
    Vec2 corner;
    // Not of unit length: it is blended evenly across the quad, and the shader normalizes it for
    // each pixel.
    Vec3 direction;
};

} // namespace

SkyPass::SkyPass() : _shader(VertexSource, FragmentSource) {}

void SkyPass::Draw(const Atmosphere& atmosphere, const View& view, float seconds)
{
    const Vec3 tint = RgbOf(atmosphere.skyTint);
    _shader.Use();
    // The horizon shares the fog's colour, so that fully fogged things merge into it.
    _shader.Set("horizon", RgbOf(atmosphere.fogColor));
    _shader.Set("zenith", glm::mix(RgbOf(atmosphere.daySky), RgbOf(atmosphere.nightSky), atmosphere.skyBlend) * tint);
    _shader.Set("cloud", tint);
    _shader.Set("night", atmosphere.skyBlend);
    _shader.Set("time", seconds);

    // An orthographic camera has no spread of its own, so it is lent one.
    const Vec2 spread = view.orthographic ? view.halfSize / view.halfSize.y * 0.5f : view.halfSize;
    // An orthographic half size of 8 by 4 has become a spread of 1 by 0.5, whatever the zoom.
    std::vector<Vertex> vertices;
    for (Vec2 corner : PictureCorners)
        vertices.push_back({corner, view.forward + view.right * corner.x * spread.x + view.up * corner.y * spread.y});
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    _stream.DrawQuad(vertices);
}

} // namespace tov
