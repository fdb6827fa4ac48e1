/*
 * Keeps the player's access and resolution flags and picks the flow that may run or show its fox.
 * Both lists hold at most one entry for each id, since adding goes through Find first. A new or
 * newly granted access raises OnAccesUpdated, through which the trackers start; resolution changes
 * raise nothing and are read on demand. The selection methods keep no state of their own: they
 * work out the answer from the trackers' current steps and these lists at each call.
 */
#include "game/tutorial/Tutorial_Data.h"

#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Tracker.h"
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
namespace
{
// The pointer goes into the vector, so it holds only until an entry is added to that list.
Tutorial_Data::FlowTracker* Find(std::vector<Tutorial_Data::FlowTracker>& list, std::string_view id)
{
    const auto found = std::ranges::find(list, id, &Tutorial_Data::FlowTracker::Id);
    return found != list.end() ? &*found : nullptr;
}
} // namespace

void Tutorial_Data::AddAccessTrackerToList(const std::string& key, bool value)
{
    if (FlowTracker* known = Find(_accessTrackers, key))
    {
        // The old flag decides: false to true goes on to the event, while true to true, true to
        // false and false to false stop here, so a repeated grant is not announced again.
        const bool wasGranted = std::exchange(known->Status, value);
        if (wasGranted || !value)
            return;
    }
    else
        _accessTrackers.push_back({key, value});
    OnAccesUpdated.Raise(key, value);
}

void Tutorial_Data::AddResolutionTrackerToList(const std::string& key, bool value)
{
    if (FlowTracker* known = Find(_resolutionTrackers, key))
        known->Status = value;
    else
        _resolutionTrackers.push_back({key, value});
}

const Tutorial_Data::FlowTracker* Tutorial_Data::GetAccessFlowTracker(std::string_view flowId) const
{
    // The cast only lets both const getters share Find; the entry goes back to the caller as
    // const.
    return Find(const_cast<std::vector<FlowTracker>&>(_accessTrackers), flowId);
}

const Tutorial_Data::FlowTracker* Tutorial_Data::GetResolutionFlowTracker(std::string_view flowId) const
{
    return Find(const_cast<std::vector<FlowTracker>&>(_resolutionTrackers), flowId);
}

bool Tutorial_Data::IsResolved(std::string_view flowId) const
{
    const FlowTracker* resolution = GetResolutionFlowTracker(flowId);
    return resolution && resolution->Status;
}

Ref<Tutorial_Tracker> Tutorial_Data::GetTutorialTrackerFromAccessString(std::string_view access) const
{
    for (const Ref<Tutorial_Tracker>& tracker : _allTutorialTrackers)
        if (tracker && tracker->Flow->Access == access)
            return tracker;
    return nullptr;
}

Ref<Tutorial_Tracker> Tutorial_Data::GetStartedFlow(bool checkIfCompleted) const
{
    for (const Ref<Tutorial_Tracker>& tracker : _allTutorialTrackers)
    {
        // An entry is enough here, even one whose status is false, whereas IsResolved asks for the
        // status too.
        if (!tracker || (checkIfCompleted && GetResolutionFlowTracker(tracker->Flow->Access)))
            continue;
        // The tracker that the flow's access names, which is this one unless two flows share an access.
        const Ref<Tutorial_Tracker> named = GetTutorialTrackerFromAccessString(tracker->Flow->Access);
        if (named && named->FlowStep() >= 2)
            return named;
    }
    return nullptr;
}

Ref<Tutorial_Tracker> Tutorial_Data::GetFoxFlow() const
{
    if (GetStartedFlow(false))
        return nullptr;
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    const Ref<Tutorial_Starter_Flow> rules = manager ? manager->TutorialStarterFlow() : nullptr;
    // A fox that has shown keeps its turn until its flow starts.
    Ref<Tutorial_Tracker> first;
    Ref<Tutorial_Tracker> chained;
    for (const Ref<Tutorial_Tracker>& tracker : _allTutorialTrackers)
        if (tracker && tracker->FlowStep() == 1 && !IsResolved(tracker->Flow->Id))
            if (const Tutorial_Step* step = tracker->GetCurrentFlowStep())
                for (const Ref<Tutorial_Action>& action : step->LiveActions())
                    if (action->ActionType == Tutorial_Action::ActionTypes::reveal_3d_once_fox)
                    {
                        // This beats load order: with flows A and B both on step 1 and only B's
                        // fox done, B is returned even though A was noted as first.
                        if (action->IsDone())
                            return tracker;
                        if (!first)
                            first = tracker;
                        if (!chained && rules && rules->FollowsAnotherFlow(tracker->Flow->Access))
                            chained = tracker;
                    }
    // The flow that the last one leads to goes first, and the others wait while it is on its way.
    if (chained)
        return chained;
    if (rules && rules->AwaitsChainedAccess())
        return nullptr;
    return first;
}

std::vector<Ref<Tutorial_Tracker>> Tutorial_Data::AllTutorialTrackers() const
{
    std::vector<Ref<Tutorial_Tracker>> live;
    for (const Ref<Tutorial_Tracker>& tracker : _allTutorialTrackers)
        if (tracker)
            live.push_back(tracker);
    return live;
}
} // namespace tov
