#pragma once

#include "game/volunteers/centers/VolunteersCenterData.h"
#include "game/volunteers/data/Roster.h"

namespace tov
{
class LumoVolunteersDatabase;
class VolunteerCharacterCreator;
class VolunteersTaskCreator;

// Builds every center at start-up, once the tasks and the volunteers exist; building one brings it and its tasks up
// to date with the time that passed. Keeps them for the whole run, in the template's key order.
class VolunteersCenterCreator : public Roster<VolunteersCenterData>
{
public:
    Task<> Initialize(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks,
                      const VolunteerCharacterCreator& volunteers);
    // All three live on the manager for the whole run.
    Task<> CreateCenters(const LumoVolunteersDatabase* database, const VolunteersTaskCreator* tasks,
                         const VolunteerCharacterCreator* volunteers);

    std::vector<VolunteersCenterData*> VolunteerCenterList() const { return List(); }
    // The first center of that cause, or null.
    VolunteersCenterData* Find(EnumManager::EcologicalType type) const
    {
        return FindBy(type, &VolunteersCenterData::Type);
    }
};
} // namespace tov
