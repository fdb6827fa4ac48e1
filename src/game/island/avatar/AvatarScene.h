#pragma once

namespace tov
{
struct IslandScene;
struct IslandWorld;

// Puts the avatar on the template of its tile.
void RegisterAvatarTile();
// What steers the avatar: its controller, its camera and the joysticks.
void AddAvatarControls(IslandScene& scene, const IslandWorld& world);
} // namespace tov
