#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "game/impacts/missions/Missions_Mission.h"

namespace tov
{
class Missions_Item2D;

// The player's progress in one mission.
class Missions_MissionTracker : public Tracked
{
public:
    Missions_MissionTracker(MissionPtr mission, bool isRunning, int currentObjectif, int iteration);

    // Works out the target of this iteration, and whether it is reached.
    void CalculateObjectif();
    // Adds to the progress, up to the target, and stores it.
    void Advance(int count);

    std::string Description() const;
    // What the claim of this iteration gives.
    int XP() const;
    Value::Map Rewards() const;
    bool IsClaimable() const { return IsRunning && Completed && !Claimed; }
    // Opens the reward page. The claim is stored with the reward when that closes, whatever has become of the row.
    void Claim();
    // What the record holds once this iteration is claimed.
    Value::Map NextIteration() const;

    // Below the player's node.
    std::string Path() const { return "missions/trackers/" + MissionId; }

    std::string MissionId;
    MissionPtr MissionRef;
    // Offered and shown.
    bool IsRunning;
    int CurrentObjectif;
    int Iteration;
    int Objectif = 0;
    // Its row in the popup, if it has one.
    Ref<Missions_Item2D> Item2D;
    bool Completed = false;
    // Not stored: it only lasts while the reward page is open, or once the mission has stopped.
    bool Claimed = false;
    Event<> OnTrackerChanged;

private:
    void RewardCallback();
    void EndIteration();
};
} // namespace tov
