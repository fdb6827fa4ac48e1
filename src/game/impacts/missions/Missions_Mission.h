#pragma once

#include "core/Enum.h"
#include "core/Value.h"

#include <memory>

namespace tov
{
// A mission as the game's data describes it, the same for every player.
struct Missions_Mission
{
    enum class MissionType
    {
        achievement,
        daily,
        recurrent
    };
    BOOST_DESCRIBE_NESTED_ENUM(MissionType, achievement, daily, recurrent)

    // How the target grows from one iteration to the next.
    enum class MissionOperator
    {
        mult,
        sum
    };
    BOOST_DESCRIBE_NESTED_ENUM(MissionOperator, mult, sum)

    // Throws a ValueError for a record that lacks one of its texts, or names an unknown type or operator.
    static Missions_Mission Read(std::string id, const Value& record);

    void UpdateDescription();
    bool IsDaily() const { return Type == MissionType::daily; }
    // Logs an analytics event with the two halves of the id.
    void LogEvent(const std::string& event) const;

    // A word, "_" and a value.
    std::string Id;
    // May hold "{level}" and "{objective}".
    std::string Description;
    // The player's level from which it is offered.
    int Level = 0;
    int Objectif = 0;
    MissionType Type = MissionType::achievement;
    MissionOperator Operator = MissionOperator::sum;
    // Grows both the target and the xp.
    int Increment = 0;
    int XP = 0;
    int OrbRare = 0;
    int OrbCommon = 0;
    // The items that it gives, separated by commas.
    std::string Pros;
    int Seeds = 0;
    int Tickets = 0;
    // The reports that it counts, in any case.
    std::string Tracker;
    // The last iteration, counted from 0; 0 itself stands for no limit.
    int MaxIteration = 0;
};
using MissionPtr = std::shared_ptr<Missions_Mission>;
} // namespace tov
