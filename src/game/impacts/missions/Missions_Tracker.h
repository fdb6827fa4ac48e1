#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// Where the whole game reports what the player does, for the missions to count.
class Missions_Tracker : public Current<Missions_Tracker>
{
public:
    // Applies the report before it returns, and never throws. One made before the missions are loaded is lost.
    static void AddTrackerToQueue(const std::string& trackerId, int count);
    // Whether no daily mission is left to claim.
    static bool TestEndOfDaily();

    void Initialize() { BecomeInstance(); }
    void TestTracking() { AddTrackerToQueue(trackerIdToTest, 1); }

    std::string trackerIdToTest;

private:
    void SendTracking(const std::string& trackerId, int count);
};

// Lets a developer's control send a report.
class RunTrackMission : public Component
{
public:
    void SendTrackMission() { Missions_Tracker::AddTrackerToQueue(idToTrack.empty() ? "JF_animaux" : idToTrack, 1); }

    std::string idToTrack;
};
} // namespace tov
