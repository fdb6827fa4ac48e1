/*
 * Builds the mission services on one child of the root and starts them, the creator before the
 * tracker.
 */
#include "game/impacts/missions/Missions_Manager.h"

#include "game/impacts/missions/Missions_Tracker.h"

namespace tov
{
Task<> Missions_Manager::Initialize()
{
    BecomeInstance();
    if (initializeCreator)
        co_await creator->Initialize();
    // Reports find no tracker instance until this runs, so none is applied while the creator is
    // still loading.
    if (initializeTracker)
        tracker->Initialize();
}

Missions_Manager& AddMissionServices(Object& root)
{
    Object& host = root.AddChild("Missions_Manager");
    auto& manager = host.Add<Missions_Manager>();
    manager.creator = host.Add<Missions_Creator>();
    manager.tracker = host.Add<Missions_Tracker>();
    return manager;
}
} // namespace tov
