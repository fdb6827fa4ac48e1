#pragma once

#include "core/Clock.h"
#include "engine/ui/Rect.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"
#include "game/volunteers/tasks/VolunteersTaskData.h"
#include "play/island/BuildPlay.h"

namespace tov
{
// Plays the volunteer centers. The bees' center opens at level 3; its tasks "abe_task_001" to "_005" last 30 s, 5 min,
// 15 min, 1 h and 4 h, and unlock at center levels 1, 1, 2, 3 and 4.
class VolunteersPlay : public BuildPlay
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
    // A listener after which the player's tickets can no longer be written.
    void FailTicketWrites(Ref<VolunteersTaskData> /*task*/) { Server().FailWrites(PlayerPath("stars/count")); }
    // A listener after which nothing more of the player's reaches the world, as if the game were stopped there.
    void FailPlayerWrites(int /*change*/) { Server().FailWrites(fmt::format("Players/{}", PlayerId())); }

    // The bees' center standing on the island, in a record for StartOnIsland.
    static Value::Map::value_type PlacedCenter()
    {
        return {"maps/1694624409999", Value::Map{{"IdCollectable", BeesItem}, {"data", "-11$-31$0$0$0000"}}};
    }
    static VolunteersCenterPanel& Panel() { return *VolunteersCenterDisplayManager::Instance()->_volunteerCenterPanel; }
    // Scrolls the task list until the row shows whole.
    void ScrollToRow(const std::string& id)
    {
        for (int notch = 0; notch < 6; ++notch)
        {
            const Box2 row = Rect::Of(*Find(id + "/Card")).ScreenBox();
            const Box2 list = Rect::Of(*Find("VolunteersPanel/Tasks")).ScreenBox();
            if (row.min.y >= list.min.y && row.max.y <= list.max.y)
                return;
            Scroll(list.Center(), row.Center().y < list.Center().y ? -1.f : 1.f);
            Wait(0.4);
        }
    }
    void OpenCenter()
    {
        TapItemPart(BeesItem, "Tap");
        WaitUntil([] { return Panel().IsDisplayedAndFullyOpened(); }, "the panel is open");
    }
};
} // namespace tov
