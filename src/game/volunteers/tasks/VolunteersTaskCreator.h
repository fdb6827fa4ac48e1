#pragma once

#include "game/volunteers/data/Roster.h"
#include "game/volunteers/tasks/VolunteersTaskData.h"

namespace tov
{
class LumoVolunteersDatabase;

// Builds every task of every cause at start-up, from the template and the player's record, and keeps them for the
// whole run: in the template's key order and, within a key, in the causes' order.
class VolunteersTaskCreator : public Roster<VolunteersTaskData>
{
public:
    Task<> Initialize(const LumoVolunteersDatabase& database);
    void CreateTasks(const LumoVolunteersDatabase& database);

    std::vector<VolunteersTaskData*> TasksList() const { return List(); }
    VolunteersTaskData* Find(std::string_view id) const { return FindBy(id, &VolunteersTaskData::ID); }
};
} // namespace tov
