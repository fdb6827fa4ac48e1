/*
 * Turns the lights that reach a camera into two suns and an atmosphere, then hands them to
 * shaders. Of gathers them, with Studio as the fallback, and Use copies the result into uniforms.
 * Use expects a shader built from VertexText and FragmentText, and takes the shadow map as it
 * stands, so the map has to be drawn before it.
 */
#include "engine/render/passes/Lighting.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"

namespace tov
{
namespace
{

// What a light of intensity 1 adds to the ambient light.
constexpr float SunShare = 0.42f;

constexpr const char* VertexSource = R"(
uniform mat4 viewProjection;
uniform mat4 worldToShadow;
uniform vec4 fogPlane;
// The place in the shadow map, and the amount of fog.
out vec4 setting;
void Place(vec3 position)
{
    vec4 world = vec4(position, 1.0);
    setting = vec4((worldToShadow * world).xyz, dot(fogPlane, world));
    gl_Position = viewProjection * world;
}
)";

// Colours arrive multiplied by their alpha, so the fog colour is too.
constexpr const char* FogSource = R"(
uniform vec3 fogColor;
in vec4 setting;
vec4 Fogged(vec4 color)
{
    return vec4(mix(color.rgb, fogColor * color.a, clamp(setting.w, 0.0, 1.0)), color.a);
}
)";

// One filtered look-up blends the four nearest texels, which is enough to soften the edge of a shadow.
constexpr const char* ShadowSource = R"(
uniform sampler2DShadow shadowMap;
float Sunlight()
{
    return textureLod(shadowMap, setting.xyz, 0.0);
}
)";

float Brightness(const Lighting::Sun& sun)
{
    return sun.color.r + sun.color.g + sun.color.b;
}

} // namespace

Lighting Lighting::Of(const Camera& camera, const View& view)
{
    if (camera._studioLight)
        return Studio(view);
    Lighting lighting;
    bool hasLight = false;
    for (const Light* light : Light::AllEnabled())
    {
        if ((light->_layers & camera._layers) == 0)
            continue;
        // A matching light counts even at intensity 0, which keeps the studio light away.
        hasLight = true;
        Sun sun{light->GetObject().Rotation() * Vec3(0, 0, -1), RgbOf(light->_color) * light->_intensity * SunShare,
                light->_shadowStrength};
        // The new sun takes the place of the first dimmer one, which is carried on to the next
        // place, so the dimmest drops out. With brightnesses 5 and 3 kept, a 4 leaves 5 and 4. On
        // a tie the earlier light stays.
        for (Sun& kept : lighting.suns)
        {
            if (Brightness(sun) > Brightness(kept))
                std::swap(sun, kept);
        }
    }
    if (!hasLight)
        lighting = Studio(view);
    // This comes after the fallback, so an environment also replaces the ambient light that Studio
    // set.
    if (!Environment::AllEnabled().empty())
        lighting.atmosphere = Environment::AllEnabled().back()->_atmosphere;
    return lighting;
}

Lighting Lighting::Studio(const View& view)
{
    Lighting lighting;
    lighting.atmosphere.ambient = {0.72f, 0.74f, 0.8f, 1};
    const Vec3 key = glm::normalize(view.right * -0.5f + view.up * 0.65f - view.forward * 0.55f);
    const Vec3 rim = glm::normalize(view.right + view.forward * 0.1f);
    lighting.suns = {{{key, {0.35f, 0.34f, 0.29f}, 0.7f}, {rim, {0.06f, 0.08f, 0.12f}, 0}}};
    return lighting;
}

std::string Lighting::VertexText()
{
    return VertexSource;
}

std::string Lighting::FragmentText(bool shadows)
{
    return std::string(FogSource) + (shadows ? ShadowSource : "float Sunlight() { return 1.0; }\n");
}

void Lighting::Use(Shader& shader, const View& view) const
{
    const float fogSlope = atmosphere.fog ? 1 / std::max(atmosphere.fogEnd - atmosphere.fogStart, 0.01f) : 0;
    shader.Use();
    shader.Set("viewProjection", view.viewProjection);
    // The dot product with a world point gives its depth past the start of the fog, times the
    // slope. With fog from 10 to 30, a point 20 ahead gets (20 - 10) / 20 = 0.5. Without fog the
    // plane is all zero.
    shader.Set("fogPlane", Vec4(view.forward, -glm::dot(view.forward, view.eye) - atmosphere.fogStart) * fogSlope);
    shader.Set("fogColor", RgbOf(atmosphere.fogColor));
    shader.Set("worldToShadow", worldToShadow);
    shader.SetTexture("shadowMap", 1, shadowTexture);
}

} // namespace tov
