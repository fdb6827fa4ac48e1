#pragma once

#include "core/Clock.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
// Plays the volunteer centers. The bees' center opens at level 3; its tasks "abe_task_001" to "_005" last 30 s, 5 min,
// 15 min, 1 h and 4 h, and unlock at center levels 1, 1, 2, 3 and 4.
class VolunteersPlay : public IslandPlaythrough
{
public:
    static constexpr const char* BeesCenter = "center_abeilles";
    static constexpr const char* BeesItem = "ge_her_abe_volunteers_center";

    static std::string TaskPath(std::string_view id) { return fmt::format("Lumo_Volunteers/Tasks/{}", id); }
    static std::string CenterPath(std::string_view id) { return fmt::format("Lumo_Volunteers/Centers/{}", id); }
    static std::string VolunteerPath(std::string_view id) { return fmt::format("Lumo_Volunteers/Volunteers/{}", id); }

    static VolunteersCenterData& Center(EnumManager::EcologicalType type = EnumManager::EcologicalType::abeilles)
    {
        return *LumoVolunteersManager::Instance()->CenterCreator()->Find(type);
    }

    // A task record as the game writes it; the end follows from the start and the duration.
    static Value RunningTask(std::int64_t start, int seconds, int slot)
    {
        return Value::Map{{"isCompleted", false},
                          {"isRunning", true},
                          {"isUnlocked", true},
                          {"isNew", false},
                          {"iteration", 0},
                          {"startTimeStamp", start},
                          {"endTimeStamp", start + seconds * 1000LL},
                          {"indexSlot", slot}};
    }
    static Value IdleTask()
    {
        return Value::Map{{"isCompleted", false}, {"isRunning", false},  {"isUnlocked", true}, {"isNew", false},
                          {"iteration", 0},       {"startTimeStamp", 0}, {"endTimeStamp", 0}};
    }
    static Value CenterRecord(int level, int xp)
    {
        return Value::Map{{"level", level},
                          {"xp", xp},
                          {"isNew", false},
                          {"volunteersInCenter", Value::Map{{"volunteerInCenter_001", "abe_volunteer_001"},
                                                            {"volunteerInCenter_002", "abe_volunteer_002"},
                                                            {"volunteerInCenter_003", "abe_volunteer_003"}}}};
    }
    static Value Volunteer(std::string_view task = "none")
    {
        return Value::Map{{"isNew", false}, {"completedTaskCount", 0}, {"gainedSeedCount", 0}, {"runningTask", task}};
    }
    static std::int64_t Now() { return Clock::UnixMillis(); }
};
} // namespace tov
