#pragma once

#include "engine/scene/Component.h"
#include "game/impacts/objectives/Objectives_Objective.h"

namespace tov
{
// Loads the rungs of all the ladders from the game's data.
class Objectives_Creator : public Component
{
public:
    // A kind as the database spells it.
    static std::string KeyOf(ObjectiveType kind);

    Task<> Initialize();
    // From its first rung up.
    std::vector<ObjectivePtr> Ladder(ObjectiveType kind, Impact::ImpactTypeEnum type) const;

    std::vector<ObjectivePtr> CommuObjectives;
    std::vector<ObjectivePtr> SoloObjectives;
};
} // namespace tov
