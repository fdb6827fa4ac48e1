/*
 * Draws an opaque, animated sea as one large quad at the height of the water's object, and tells
 * whether that sea covers the whole picture. Draw works out shore and light values, picks one of
 * two shaders by whether there is a shadow texture, and leaves foam, ripples and glints to the
 * fragment shader. Place, Fogged and Sunlight come from the text that Lighting puts in front of
 * both sources.
 */
#include "engine/render/passes/WaterPass.h"

#include "engine/render/Water.h"
#include "engine/scene/Object.h"

#include <GLES3/gl3.h>

namespace tov
{
namespace
{

constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
out vec2 place;
void main()
{
    place = position.xz;
    Place(position);
})";

// Each Wave lies between -1 and 1, so the two in swell shift the foam line by at most 0.09. Foam
// covers what has an edge below zero, with a rim softened over about a pixel. The ripple starts
// again every 6.25 seconds, when time * 0.16 has gained 1.
constexpr const char* FragmentSource = R"(
uniform sampler2D shoreMap;
uniform vec4 shoreArea;
uniform float shoreRange;
uniform float foamWidth;
uniform float time;
uniform vec3 shallow;
uniform vec3 deep;
uniform vec3 foam;
uniform vec3 lit;
uniform vec3 shaded;
in vec2 place;
out vec4 result;

// Close to a sine of period 1, and cheaper.
float Wave(float x)
{
    float t = fract(x) * 2.0 - 1.0;
    return 4.0 * t * (1.0 - abs(t));
}

// One thin lens of light in each cell of a staggered grid, slowly swelling and vanishing.
float Glint(float pixel)
{
    vec2 grid = vec2(place.x * 0.55, place.y * 0.8 + place.x * 0.1);
    float row = floor(grid.y);
    grid.x += row * 0.37 + time * 0.03;
    float chance = fract(fract(floor(grid.x) * 0.3183 + row * 0.1377) * fract(row * 0.7549 + floor(grid.x) * 0.5698) * 91.7);
    vec2 offset = fract(grid) - 0.5 - (vec2(chance, fract(chance * 7.3)) - 0.5) * vec2(0.5, 0.7);
    float swell = Wave(chance * 13.0 + time * 0.1) * 0.7 + 0.3;
    float inside = swell * 0.07 - offset.x * offset.x * 1.2 - abs(offset.y + offset.x * offset.x * 0.5);
    return clamp(inside / pixel * 1.6, 0.0, 1.0);
}

void main()
{
    float pixel = abs(dFdy(place.y)) + abs(dFdy(place.x)) + 0.001;
    float shore = textureLod(shoreMap, (place - shoreArea.xy) * shoreArea.zw, 0.0).r * shoreRange;
    float swell = Wave(place.x * 0.21 + place.y * 0.13 + time * 0.11) + Wave(place.y * 0.33 - place.x * 0.17 - time * 0.07);
    float edge = shore + swell * 0.045 - foamWidth;

    float depth = smoothstep(0.5, shoreRange * 0.92, shore);
    vec3 color = mix(shallow, deep, depth);
    color = mix(color, foam, Glint(pixel) * 0.26 * depth);

    // A ripple runs out from the foam and fades.
    float phase = fract(time * 0.16);
    float ripple = clamp((0.05 - abs(edge - phase * 1.1 + 0.05)) / pixel + 0.5, 0.0, 1.0) * (1.0 - phase) * 0.8;
    color = mix(color, foam, max(ripple * clamp(0.1 / pixel, 0.0, 1.0), clamp(0.5 - edge / min(pixel, 0.5), 0.0, 1.0)));
    result = Fogged(vec4(color * mix(shaded, lit, Sunlight()), 1.0));
})";

// A square of sea that reaches as far as the view does.
std::vector<Vec3> SeaCorners(float level, const View& view)
{
    // An orthographic picture's edges lie off to the side of the eye, so half its diagonal is
    // added.
    const float reach = view.farDistance + (view.orthographic ? glm::length(view.halfSize) : 0);
    std::vector<Vec3> corners;
    for (Vec2 corner : PictureCorners)
        corners.emplace_back(view.eye.x + corner.x * reach, level, view.eye.z + corner.y * reach);
    return corners;
}

} // namespace

WaterPass::WaterPass()
    : _shadowed(Lighting::VertexText() + VertexSource, Lighting::FragmentText(true) + FragmentSource),
      _unshadowed(Lighting::VertexText() + VertexSource, Lighting::FragmentText(false) + FragmentSource)
{
}

bool WaterPass::Fills(const Water& water, const View& view)
{
    const float level = water.GetObject().Position().y;
    // Every corner's line of sight must start above the water and end below it. With level 0,
    // heights of 5 near and -40 far pass; one corner that ends at 3 fails the whole test.
    return std::ranges::all_of(PictureCorners, [&](Vec2 corner) {
        return view.PointAt(corner, view.nearDistance).y > level && view.PointAt(corner, view.farDistance).y < level;
    });
}

void WaterPass::Draw(Water& water, const View& view, const Lighting& lighting, float seconds)
{
    const Water::ShoreMap& shore = water.Shore();
    const unsigned shoreTexture = shore.texture->Prepare();
    // Water lets light in, so shadows on it are faint and blue, and the sun does not bleach it.
    const Lighting::Exposure exposure = lighting.ExposureOf({0, 1, 0});
    const Vec3 lit = glm::min(exposure.lit * 1.05f, 1.0f);

    Shader& shader = lighting.shadowTexture ? _shadowed : _unshadowed;
    lighting.Use(shader, view);
    shader.SetTexture("shoreMap", 0, shoreTexture);
    // Holds the minimum and the inverse size, so the shader only subtracts and multiplies: for x
    // from -100 to 100, place 50 gives 150 * 0.005 = 0.75.
    shader.Set("shoreArea", Vec4(shore.area.min, 1.0f / (shore.area.max - shore.area.min)));
    shader.Set("shoreRange", Water::ShoreRange);
    shader.Set("foamWidth", water._foamWidth);
    shader.Set("time", seconds);
    shader.Set("shallow", RgbOf(water._shallow));
    shader.Set("deep", RgbOf(water._deep));
    shader.Set("foam", RgbOf(water._foam));
    shader.Set("lit", lit);
    // The tinted shade is capped at lit, so it never comes out brighter, and then mixed in at 60
    // percent. Green with lit 0.9 and shaded 0.5 becomes 0.53, then 0.9 * 0.4 + 0.53 * 0.6 =
    // 0.678.
    shader.Set("shaded", glm::mix(lit, glm::min(exposure.shaded * Vec3(0.85f, 1.06f, 1.12f), lit), 0.6f));

    // GL state outlives a pass, so what this draw relies on is set here. Depth writes let later
    // draws be tested against the sea.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    _stream.DrawQuad(SeaCorners(water.GetObject().Position().y, view));
}

} // namespace tov
