#pragma once

#include "core/Value.h"
#include "game/impacts/buildings/Impact.h"

namespace tov
{
// One rung of a ladder of objectives: a real-world total to reach, and the chest that it earns.
struct Objectives_Objective
{
    // Whose count a ladder follows: the player's, or everybody's.
    enum class ObjectiveType
    {
        solo,
        community
    };
    BOOST_DESCRIBE_NESTED_ENUM(ObjectiveType, solo, community)

    std::string Id;
    // From 1.
    int Index = 0;
    ObjectiveType Type = ObjectiveType::solo;
    Impact::ImpactTypeEnum ImpactType = Impact::ImpactTypeEnum::reforestation;
    // Counted from the foot of the ladder.
    int ObjectifTotal = 0;
    int XP = 0;
    int OrbRare = 0;
    int OrbCommon = 0;
    int Seeds = 0;
    int Tickets = 0;
    // Item ids separated by commas.
    std::string Props;
};
using ObjectivePtr = std::shared_ptr<const Objectives_Objective>;
using ObjectiveType = Objectives_Objective::ObjectiveType;
} // namespace tov
