#pragma once

#include "game/volunteers/characters/VolunteerCharacterData.h"
#include "game/volunteers/data/Roster.h"

namespace tov
{
class LumoVolunteersDatabase;
class VolunteersTaskCreator;

// Builds every volunteer at start-up, from the template and the player's record, once the tasks exist, and keeps
// them for the whole run in the template's key order.
class VolunteerCharacterCreator : public Roster<VolunteerCharacterData>
{
public:
    Task<> Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks);

    std::vector<VolunteerCharacterData*> VolunteersList() const { return List(); }
    VolunteerCharacterData* Find(std::string_view id) const { return FindBy(id, &VolunteerCharacterData::ID); }

private:
    void CreateVolunteers(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks);
};
} // namespace tov
