#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class Objectives_Display;
class Objectives_Manager;
struct IslandScene;

// A card, 300 high, for the "solo" ladder or else the community's. It is blank until its Refresh.
Objectives_Display& AddObjectiveCard(const kit::Box& parent, std::string_view kind);
// The manager, the popup, and the folding card of the main interface.
Objectives_Manager& AddObjectives(IslandScene& scene);
} // namespace tov
