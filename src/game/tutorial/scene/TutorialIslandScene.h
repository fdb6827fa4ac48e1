#pragma once

namespace tov
{
struct IslandScene;

// What the tutorial adds to the island: the fox icons that start flows, the HUD that steps aside while one runs, the
// placement marker of the build flow, and the raccoon's seed pack.
void AddTutorialToIsland(IslandScene& scene);
} // namespace tov
