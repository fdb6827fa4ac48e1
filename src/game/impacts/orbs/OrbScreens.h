#pragma once

namespace tov
{
class Object;
class OrbsPopupManager;
struct IslandScene;

// The popup, the side button that opens it, and the orb scene.
OrbsPopupManager& AddOrbs(IslandScene& scene);
// The hidden scene in which an orb is opened.
Object& AddOrbScene(Object& parent);
} // namespace tov
