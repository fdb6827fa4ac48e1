#pragma once

#include "engine/render/Environment.h"
#include "engine/render/View.h"

#include <string>

namespace tov
{

class Camera;
class Shader;

// The light that one picture is drawn in.
struct Lighting
{
    struct Sun
    {
        Vec3 towards{0, 1, 0};
        Vec3 color{0};
        float shadowStrength = 0;
    };

    // What reaches a face in the open and in shadow.
    struct Exposure
    {
        Vec3 lit;
        Vec3 shaded;
    };

    Atmosphere atmosphere;
    // The brighter first: it alone casts shadows.
    std::array<Sun, 2> suns;
    // Set by the shadow map when it has been drawn.
    unsigned shadowTexture = 0;
    Mat4 worldToShadow{1};

    static Lighting Of(const Camera& camera, const View& view);
    static Lighting Studio(const View& view);

    Exposure ExposureOf(Vec3 normal) const;

    // Shader text for whatever is drawn in shadow and fog. The vertex shader calls Place(position); the fragment shader
    // may then call Sunlight(), from 0 to 1, and Fogged(colour).
    static std::string VertexText();
    static std::string FragmentText(bool shadows);
    // Gives such a shader its values, and makes it the one in use.
    void Use(Shader& shader, const View& view) const;
};

inline Vec3 RgbOf(Color color)
{
    return {color.r, color.g, color.b};
}

inline Lighting::Exposure Lighting::ExposureOf(Vec3 normal) const
{
    const auto share = [&](const Sun& sun) { return sun.color * std::max(glm::dot(normal, sun.towards), 0.0f); };
    // Walls get warm light back from the ground, and the slight lean to one side keeps two walls in shade apart.
    const Vec3 bounce = Vec3(0.13f, 0.05f, -0.03f) * (1 - std::max(normal.y, 0.0f));
    const Vec3 openness = bounce + (0.98f + 0.04f * normal.x + 0.22f * std::min(normal.y, 0.0f));
    const Vec3 base = RgbOf(atmosphere.ambient) * openness + share(suns[1]);
    const Vec3 direct = share(suns[0]);
    return {base + direct, base + direct * (1 - suns[0].shadowStrength)};
}

} // namespace tov
