/*
 * Receives reports of what the player did and advances the missions that count them. The static
 * AddTrackerToQueue finds the current instance and calls SendTracking within Guard, so a failure
 * in a mission does not reach the code that made the report.
 */
#include "game/impacts/missions/Missions_Tracker.h"

#include "core/Text.h"
#include "game/impacts/missions/Missions_Display.h"
#include "game/impacts/missions/Missions_Manager.h"
#include "game/services/DB.h"

namespace tov
{
void Missions_Tracker::AddTrackerToQueue(const std::string& trackerId, int count)
{
    DB::Mission("TRACKER", "AddTrackerToQueue", trackerId, count);
    const Ref<Missions_Tracker> tracker = Instance();
    if (!tracker || !tracker->IsLive())
        return;
    DB::Mission("TRACKER", "SendTracking");
    Guard([&] { tracker->SendTracking(trackerId, count); });
}

bool Missions_Tracker::TestEndOfDaily()
{
    return Missions_Manager::Instance()->Creator()->GetRunningMissionsCountWithFilter("daily") == 0;
}

void Missions_Tracker::SendTracking(const std::string& trackerId, int count)
{
    DB::Mission("MISSIONS SendTracking", trackerId);
    const Ref<Missions_Manager> missions = Missions_Manager::Instance();
    // One report advances every mission that shares the key. The whole key must match, not just
    // its beginning.
    for (const Ref<Missions_MissionTracker>& tracker : missions->Creator()->Trackers())
        if (text::EqualsIgnoringCase(tracker->MissionRef->Tracker, trackerId))
            tracker->Advance(count);
    // Done once, after all the missions have advanced. Away from the island there is no popup to
    // refresh.
    if (const Ref<Missions_Display> popup = missions->Display())
        popup->RefreshEndOfDaily();
}
} // namespace tov
