#pragma once

#include "core/Math.h"
#include "engine/render/Listed.h"

namespace tov
{

// A sun or a moon, shining along its object's forward axis. A camera uses the two brightest; the brighter casts
// shadows. With no light in the scene, cameras fall back on their studio light.
class Light : public Listed<Light>
{
public:
    Color _color{1, 0.9f, 0.64f, 1};
    // At 1, with the default ambient light, ground under a high sun shows its palette colour.
    float _intensity = 1;
    // How much of this light a shadow takes away; 0 casts none.
    float _shadowStrength = 1;
    // It lights the pictures of the cameras that see one of these layers.
    uint32_t _layers = ~0u;
};

} // namespace tov
