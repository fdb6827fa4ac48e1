#pragma once

namespace tov
{
class Missions_Display;
class Object;
struct IslandScene;

// The template of a Missions_Item2D: 200 high, and as wide as its column.
void BuildMissionRow(Object& row);
// The popup and the side button that opens it.
Missions_Display& AddMissionsPopup(IslandScene& scene);
} // namespace tov
