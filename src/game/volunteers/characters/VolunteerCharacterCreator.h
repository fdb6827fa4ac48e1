#pragma once

#include "engine/scene/Component.h"
#include "game/volunteers/characters/VolunteerCharacterData.h"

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

    std::vector<VolunteerCharacterData*> VolunteersList() const;
    VolunteerCharacterData* Find(std::string_view id) const;

private:
    void OnDestroy() override;
    void CreateVolunteers(const LumoVolunteersDatabase& database, const VolunteersTaskCreator& tasks);

    std::vector<std::unique_ptr<VolunteerCharacterData>> _volunteersList;
};
} // namespace tov
