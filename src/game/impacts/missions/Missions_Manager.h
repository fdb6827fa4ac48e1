#pragma once

#include "game/impacts/missions/Missions_Creator.h"
#include "game/services/Singleton.h"

namespace tov
{
class Missions_Display;
class Missions_Tracker;

// Holds the mission services, which live on the application root, and starts them.
class Missions_Manager : public Current<Missions_Manager>
{
public:
    Task<> Initialize();

    Ref<Missions_Creator> Creator() const { return creator; }
    Ref<Missions_Tracker> Tracker() const { return tracker; }
    // Empty away from the island.
    Ref<Missions_Display> Display() const { return display; }

    Ref<Missions_Creator> creator;
    Ref<Missions_Tracker> tracker;
    Ref<Missions_Display> display;
    bool initializeCreator = true;
    bool initializeTracker = true;
};

Missions_Manager& AddMissionServices(Object& root);
} // namespace tov
