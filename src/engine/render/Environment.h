#pragma once

#include "core/Math.h"
#include "engine/render/Listed.h"

namespace tov
{

// Ambient light, fog and sky.
struct Atmosphere
{
    // What faces get from above; those that look down get less.
    Color ambient{0.7f, 0.73f, 0.8f, 1};
    // Added to the faces that recipes mark as lamps: black by day.
    Color lampGlow{0, 0, 0, 1};

    bool fog = false;
    // Also the sky's colour at the horizon, so that the far sea melts into it.
    Color fogColor{0.74f, 0.91f, 0.97f, 1};
    // Distances ahead of the camera.
    float fogStart = 70;
    float fogEnd = 220;

    // From 0, the day sky with clouds, to 1, the night sky with stars.
    float skyBlend = 0;
    Color daySky{0.27f, 0.68f, 0.95f, 1};
    Color nightSky{0.05f, 0.08f, 0.24f, 1};
    // Multiplies the sky and its clouds.
    Color skyTint{1, 1, 1, 1};
};

// Gives a scene its atmosphere. The one enabled last applies; with none, the defaults do.
class Environment : public Listed<Environment>
{
public:
    Atmosphere _atmosphere;
};

} // namespace tov
