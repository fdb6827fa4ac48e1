/*
 * Runs the start-up of the volunteers as one chain, each step awaited before the next, and reports
 * the model as started only at its end.
 */
#include "game/volunteers/LumoVolunteersManager.h"

#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/characters/VolunteerCharacterCreator.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

namespace tov
{
Task<> LumoVolunteersManager::Initialize()
{
    co_await lumoVolunteersDatabase->Initialize();
    // Without the player's record every task and center would look new, and their unlock would overwrite it.
    if (!lumoVolunteersDatabase->PlayerVolunteerDataSnapshot())
    {
        log::Warning("The volunteers stay closed until the next start");
        co_return;
    }
    // The order follows the arguments: the characters need the tasks, and the centers need both,
    // so each creator is initialized before it is handed on.
    co_await _volunteersTaskCreator->Initialize(*lumoVolunteersDatabase);
    co_await _volunteerCharacterCreator->Initialize(*lumoVolunteersDatabase, *_volunteersTaskCreator);
    co_await _volunteersCenterCreator->Initialize(*lumoVolunteersDatabase, *_volunteersTaskCreator,
                                                  *_volunteerCharacterCreator);
    _isStarted = true;
}
} // namespace tov
