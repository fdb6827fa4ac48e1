#pragma once

namespace tov
{
class BuildMode_Manager;
struct IslandScene;
struct IslandWorld;

// Adds the build mode to the island: its parts, their screens and the button that opens it.
BuildMode_Manager& AddBuildMode(IslandScene& scene, const IslandWorld& world);
} // namespace tov
