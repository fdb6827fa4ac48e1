#pragma once

#include "engine/scene/Component.h"
#include "game/volunteers/characters/VolunteerCharacterData.h"
#include "game/volunteers/data/Roster.h"

namespace tov
{
class LumoVolunteersDatabase;
class VolunteersTaskCreator;

// Builds every volunteer at start-up, from the template and the player's record, once the tasks exist, and keeps
// them for the whole run in the template's key order.
class VolunteerCharacterCreator : public Component
{
public:
    Task<> Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks);
    void UpdateTranslatedStringsInTasks();

    std::vector<VolunteerCharacterData*> VolunteersList() const { return _volunteersList.List(); }
    VolunteerCharacterData* Find(std::string_view id) const
    {
        return _volunteersList.Find(id, &VolunteerCharacterData::ID);
    }

private:
    void OnDestroy() override;
    void CreateVolunteers(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks);

    Roster<VolunteerCharacterData> _volunteersList;
};
} // namespace tov
