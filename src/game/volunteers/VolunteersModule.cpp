/*
 * Ties the volunteers into the game through one Module value with three hooks: registering the
 * resources of centers and figures, building the manager with its parts under the application's
 * object, and adding the panel to the island. AddToRoot only creates and connects; loading is left
 * to LumoVolunteersManager::Initialize.
 */
#include "game/Module.h"

#include "game/app/startup/AppManager.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/characters/VolunteerCharacterCreator.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"
#include "game/volunteers/panel/VolunteerItem2D.h"
#include "game/volunteers/tasks/VolunteersTaskCreator.h"

namespace tov
{
struct IslandScene;
void AddVolunteersPanel(IslandScene& scene);

namespace
{
void RegisterResources()
{
    RegisterVolunteerCenters();
    RegisterVolunteerFigures();
}

void AddToRoot(AppManager& app)
{
    Object& root = app.GetObject().AddChild("LumoVolunteersManager");
    auto& manager = root.Add<LumoVolunteersManager>();
    // Initialize uses all four references without checking them, so none of these lines can be
    // left out.
    manager.lumoVolunteersDatabase = root.AddChild("Database").Add<LumoVolunteersDatabase>();
    manager._volunteersTaskCreator = root.AddChild("Tasks").Add<VolunteersTaskCreator>();
    manager._volunteerCharacterCreator = root.AddChild("Volunteers").Add<VolunteerCharacterCreator>();
    manager._volunteersCenterCreator = root.AddChild("Centers").Add<VolunteersCenterCreator>();
    app._LumoVolunteersManager = manager;
}
} // namespace

const Module VolunteersModule{
    .registerResources = RegisterResources, .addToRoot = AddToRoot, .addToIsland = AddVolunteersPanel};
} // namespace tov
