#pragma once

#include "core/Math.h"

namespace tov
{
class Camera;
class Environment;
class Light;
class Object;
class PanZoomCamera;
class Water;

// The top of a tile on the lowest level, and the water round it.
inline constexpr float GroundHeight = 1.5f;
inline constexpr float SeaLevel = 0.95f;
// From here the camera sees the whole of the starting island.
inline constexpr Vec3 HomeCameraPosition{1, 35.5f, -71.5f};

// What the island stands in, for the features that light it, sail it or look at it.
struct IslandWorld
{
    Camera& camera;
    PanZoomCamera& touchCamera;
    // Its object has a trigger, tagged "Water", whose top is the surface.
    Water& sea;
    Light& sun;
    Environment& environment;
    // Shown in build mode.
    Object& gridOverlay;
};

IslandWorld AddIslandWorld(Object& scene);
} // namespace tov
