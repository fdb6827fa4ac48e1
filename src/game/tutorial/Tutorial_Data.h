#pragma once

#include "core/Event.h"
#include "core/Ref.h"

#include <string>
#include <vector>

namespace tov
{
class Tutorial_Tracker;

// The tutorial's state in memory: the player's access and resolution lists as the database last told them, and one
// tracker for each loaded flow, in load order.
class Tutorial_Data : public Tracked
{
public:
    // One entry of the player's lists: a flow access and its stored flag.
    struct FlowTracker
    {
        std::string Id;
        bool Status = false;
    };

    // Raised when a flow gains access, and for each entry seen for the first time.
    Event<const std::string&, bool> OnAccesUpdated;

    void AddAccessTrackerToList(const std::string& key, bool value);
    void AddResolutionTrackerToList(const std::string& key, bool value);
    void AddTutorialTracker(Tutorial_Tracker& tracker) { _allTutorialTrackers.emplace_back(tracker); }

    // Null when the list has no such entry; an entry may be present with the status false.
    const FlowTracker* GetAccessFlowTracker(std::string_view flowId) const;
    const FlowTracker* GetResolutionFlowTracker(std::string_view flowId) const;
    bool IsResolved(std::string_view flowId) const;
    Ref<Tutorial_Tracker> GetTutorialTrackerFromAccessString(std::string_view access) const;

    // A flow counts as started from its second step until it ends. With `checkIfCompleted`, flows that have a
    // resolution entry are passed over. Cheap enough for every frame.
    bool IsOneFlowStarted(bool checkIfCompleted) const { return static_cast<bool>(GetStartedFlow(checkIfCompleted)); }
    Ref<Tutorial_Tracker> GetStartedFlow(bool checkIfCompleted) const;
    // The one flow whose fox may show: none while a flow is started; else the one whose fox has shown; else, of those
    // that wait on a first step with a fox, the first in load order that another flow leads to; else none while such
    // a flow still waits for its access; else the first in load order. The others wait their turn, so that one fox at
    // a time calls the player and a chain of flows goes on unbroken.
    Ref<Tutorial_Tracker> GetFoxFlow() const;

    const std::vector<FlowTracker>& AccessTrackers() const { return _accessTrackers; }
    const std::vector<FlowTracker>& ResolutionTrackers() const { return _resolutionTrackers; }
    // Those that still exist.
    std::vector<Ref<Tutorial_Tracker>> AllTutorialTrackers() const;

private:
    std::vector<FlowTracker> _accessTrackers;
    std::vector<FlowTracker> _resolutionTrackers;
    std::vector<Ref<Tutorial_Tracker>> _allTutorialTrackers;
};
} // namespace tov
