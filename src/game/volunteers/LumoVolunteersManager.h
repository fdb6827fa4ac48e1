#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class LumoVolunteersDatabase;
class VolunteerCharacterCreator;
class VolunteersCenterCreator;
class VolunteersTaskCreator;

// The entry of the volunteers: once a run it loads the data, then builds the tasks, the volunteers and the centers,
// which brings them up to date with the time that passed while the game was closed. Afterwards it is how the model
// objects and the island's views find each other.
class LumoVolunteersManager : public Singleton<LumoVolunteersManager>
{
public:
    Task<> Initialize();

    // Whether the model was built; it is not when the player's record could not be read.
    bool IsStarted() const { return _isStarted; }
    Ref<LumoVolunteersDatabase> Database() const { return lumoVolunteersDatabase; }
    Ref<VolunteersTaskCreator> TaskCreator() const { return _volunteersTaskCreator; }
    Ref<VolunteerCharacterCreator> CharacterCreator() const { return _volunteerCharacterCreator; }
    Ref<VolunteersCenterCreator> CenterCreator() const { return _volunteersCenterCreator; }

    Ref<LumoVolunteersDatabase> lumoVolunteersDatabase;
    Ref<VolunteersTaskCreator> _volunteersTaskCreator;
    Ref<VolunteerCharacterCreator> _volunteerCharacterCreator;
    Ref<VolunteersCenterCreator> _volunteersCenterCreator;

private:
    bool _isStarted = false;
};
} // namespace tov
