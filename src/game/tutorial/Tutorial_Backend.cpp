/*
 * Carries the tutorial between the database and the manager's Data. Initialize reads the flows
 * from the game data and adds a tracker for each valid one. GetPlayerTutorialData reads the
 * player's access and resolution flags, after filling in older flows when the data version has
 * changed, and then listens for changes. EnableFlowTracker only writes to the database, and the
 * new flag reaches Data through those listeners. All of this needs a live Tutorial_Manager, since
 * Data is reached through its instance.
 */
#include "game/tutorial/Tutorial_Backend.h"

#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
constexpr const char* PlayerNode = "tutorial";

Tutorial_Data& Data()
{
    return *Tutorial_Manager::Instance()->Data;
}

// Each child of a list whose value is a flag; any other is a data error, and is passed over.
void ForEachFlag(const Snapshot& list, const std::function<void(const std::string&, bool)>& use)
{
    for (const Snapshot& child : list.Children())
    {
        if (child.GetValue().IsBool())
            use(child.Key(), child.GetValue().ToBool());
        else
            log::Error("Tutorial: the flag {} of {} is not true or false.", child.Key(), list.Key());
    }
}
} // namespace

// The flows that ProcessRetroFit marks as both accessible and resolved, wherever the player has no
// flag of their own for them.
const std::vector<std::string> Tutorial_Backend::RetrofitFlows = {
    "avatar",      "build",    "dealer_seeds", "dealer_tickets", "donation", "vezivuv",           "journey",
    "lumo_center", "missions", "pattern",      "solo_objective", "thief",    "unlock_first_game", "unlock_orbs"};

Task<bool> Tutorial_Backend::Initialize()
{
    // Holds one result per task, so that a failure can be reported by its position.
    const std::vector<bool> results = {co_await GetStaticTutorialData()};
    bool allDone = true;
    for (std::size_t index = 0; index < results.size(); ++index)
        if (!results[index])
        {
            log::Error("Tutorial: Initialize failed. Cause: task at index {}.", index);
            allDone = false;
        }
    if (!allDone)
        log::Error("Tutorial: Initialize failed.");
    co_return allDone;
}

Task<bool> Tutorial_Backend::GetStaticTutorialData()
{
    // Settled turns a failed query into an outcome to test instead of an exception, so a failed
    // read and a missing node both end in false.
    const Outcome<Snapshot> read = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Tutorial").Settled();
    if (!read || !read->Exists())
    {
        log::Error("Tutorial_Backend : GetStaticTutorialData failed.\nCause: query failed or result value is null.");
        co_return false;
    }
    const Snapshot flows = read->Child("flows");
    log::Info("Tutorial_Backend : GetStaticTutorialData query succeeded.\nWith {} flows.", flows.ChildCount());
    // A flow that cannot be built is logged and passed over; the others still load, and the result
    // stays true.
    for (const Snapshot& flowData : flows.Children())
        if (std::shared_ptr<Tutorial_Flow> flow = FlowFromDataSnapshot(flowData))
        {
            auto& tracker = GetObject().Add<Tutorial_Tracker>();
            // The flow is attached before the tracker is handed to Data, so Data receives it
            // complete.
            tracker.Flow = std::move(flow);
            Data().AddTutorialTracker(tracker);
        }
    co_return true;
}

std::shared_ptr<Tutorial_Flow> Tutorial_Backend::FlowFromDataSnapshot(const Snapshot& flow)
{
    // These three children are required. The completion is read below without being asked for
    // here.
    if (!flow.Exists() || !flow.HasChild("access") || !flow.HasChild("analytics_index") || !flow.HasChild("steps"))
    {
        log::Error("Tutorial_Backend : FlowFromDataSnapshot failed.\nCause: flow {} lacks its access, its analytics "
                   "index or its steps.",
                   flow.Key());
        return nullptr;
    }
    std::vector<std::unique_ptr<Tutorial_Step>> steps;
    for (const Snapshot& stepData : flow.Child("steps").Children())
    {
        // A bad step is dropped with an error, and the flow is still built from the remaining
        // ones.
        if (std::unique_ptr<Tutorial_Step> step = StepFromSnapshot(stepData))
            steps.push_back(std::move(step));
        else
            log::Error("Tutorial_Backend : FlowFromDataSnapshot failed.\nCause: Null step cannot be added ({}/{}).",
                       flow.Key(), stepData.Key());
    }
    return std::make_shared<Tutorial_Flow>(flow.Child("access").GetValue().AsText(), flow.Key(),
                                           flow.Child("completion").GetValue().AsInt(), std::move(steps),
                                           flow.Child("analytics_index").GetValue().AsText());
}

std::unique_ptr<Tutorial_Step> Tutorial_Backend::StepFromSnapshot(const Snapshot& step)
{
    // Returns null without logging; the caller reports it, as it knows the flow's key as well.
    if (!step.Exists() || !step.HasChild("resolution"))
        return nullptr;
    std::vector<std::pair<std::string, std::string>> actions;
    for (const Snapshot& child : step.Children())
        if (child.Key().starts_with("action_"))
            actions.emplace_back(child.Key().substr(7), child.GetValue().AsText());
    return std::make_unique<Tutorial_Step>(step.Child("id").GetValue().AsInt(),
                                           step.Child("resolution").GetValue().AsText(), actions, GetObject());
}

Task<bool> Tutorial_Backend::GetPlayerTutorialData()
{
    // A second call returns at once, even while the first is still waiting. True therefore does
    // not promise that the flags are in Data yet.
    if (_initDone || _initPending)
        co_return true;
    _initPending = true;
    _localAccessData.clear();
    Outcome<Snapshot> read = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PlayerNode).Settled();
    if (!read)
    {
        // Nothing is known of this player's tutorial: better to offer nothing in this run than to overwrite it.
        log::Error("Tutorial: GetPlayerTutorialData failed. Cause: query failed ({}).", read.Error());
        // Counts as done, so later calls do not query again. Nothing has been written or
        // subscribed to at this point.
        _initDone = true;
        co_return false;
    }
    Snapshot stored = *read;
    const Snapshot version = stored.Child("version");
    // Only a stored version that differs leads to the retrofit. A player with no version, such as
    // one without a tutorial node, does not get the flows of RetrofitFlows marked as done.
    if (version.Exists() && version.GetValue().AsText() != AppManager::AppDataVersion)
    {
        co_await ProcessRetroFit(stored);
        // Reads the node again so that the flags handed to Data below include what the retrofit
        // wrote. If this read fails, the earlier snapshot is used.
        if (const Outcome<Snapshot> again =
                co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PlayerNode).Settled())
            stored = *again;
    }
    // Runs for a player without a version too, which is what lets a later change of version be
    // noticed for them. A failure is only logged, and the flags are still loaded.
    const Outcome<> written =
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "tutorial/version", AppManager::AppDataVersion)
            .Settled();
    if (!written)
        log::Error("Tutorial: the data version could not be written ({}).", written.Error());
    _isRetrofitChecked = true;

    ForEachFlag(stored.Child("resolutions"),
                [](const std::string& key, bool value) { Data().AddResolutionTrackerToList(key, value); });
    // Access flags are also kept locally, so that RefreshAllAccessChanged can announce them again.
    ForEachFlag(stored.Child("access"), [this](const std::string& key, bool value) {
        _localAccessData.emplace_back(key, value);
        Data().AddAccessTrackerToList(key, value);
    });
    Subscribe();
    _initDone = true;
    co_return true;
}

// The snapshot is taken by value, so the coroutine keeps its own while it waits for the write.
Task<> Tutorial_Backend::ProcessRetroFit(Snapshot stored)
{
    log::Warning("Tutorial: GetPlayerTutorialData retrofit needed.");
    Value::Map access;
    Value::Map resolutions;
    // The defaults go in first and the stored flags over them, so the player's own value wins. If
    // "build" is stored as false it stays false; if it is absent it becomes true.
    for (const std::string& flow : RetrofitFlows)
        access[flow] = resolutions[flow] = true;
    for (const Snapshot& child : stored.Child("resolutions").Children())
        resolutions[child.Key()] = child.GetValue();
    for (const Snapshot& child : stored.Child("access").Children())
        access[child.Key()] = child.GetValue();
    const Value node = Value::Map{{"access", std::move(access)},
                                  {"resolutions", std::move(resolutions)},
                                  {"version", AppManager::AppDataVersion}};
    if (const Outcome<> written =
            co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, PlayerNode, node).Settled();
        !written)
        log::Error("Tutorial: the retrofit could not be written ({}).", written.Error());
}

void Tutorial_Backend::Subscribe()
{
    // Ties the listeners to the account: they are dropped when OnInstantBeforeDeleteUser is
    // raised, instead of staying on that player's node.
    if (const Ref<AppManager> app = AppManager::Instance(); app && app->AuthManager())
        app->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &Tutorial_Backend::Unsubscribe);
    // Without a signed-in player these references are empty, hence the test on each before
    // listening.
    const backend::Reference access = CloudDatabase::Child(DatabaseNode::Player, "tutorial/access");
    const backend::Reference resolutions = CloudDatabase::Child(DatabaseNode::Player, "tutorial/resolutions");
    if (access)
    {
        _listeners.push_back(access.OnChildChanged(*this, &Tutorial_Backend::HandleAccessChanged));
        // Both events are needed: one reports a flag that changes value, the other a flag written
        // for the first time, as EnableFlowTracker may do.
        _listeners.push_back(access.OnChildAdded(*this, &Tutorial_Backend::HandleAccessChanged));
    }
    if (resolutions)
    {
        _listeners.push_back(resolutions.OnChildChanged(*this, &Tutorial_Backend::HandleResolutionChanged));
        _listeners.push_back(resolutions.OnChildAdded(*this, &Tutorial_Backend::HandleResolutionChanged));
    }
}

// Undoes Subscribe. Each listener is removed explicitly before the list is emptied, and with no
// listeners this does nothing to the database.
void Tutorial_Backend::Unsubscribe()
{
    if (const Ref<AppManager> app = AppManager::Instance(); app && app->AuthManager())
        app->AuthManager()->OnInstantBeforeDeleteUser.Remove(*this);
    for (backend::Listener& listener : _listeners)
        listener.Remove();
    _listeners.clear();
}

void Tutorial_Backend::HandleAccessChanged(const Snapshot& child)
{
    if (!child.GetValue().IsBool())
        return log::Error("Tutorial: the access flag {} is not true or false.", child.Key());
    // Appends without looking for an earlier entry, so a key can appear several times, with its
    // newest value last.
    _localAccessData.emplace_back(child.Key(), child.GetValue().ToBool());
    Data().AddAccessTrackerToList(child.Key(), child.GetValue().ToBool());
}

void Tutorial_Backend::HandleResolutionChanged(const Snapshot& child)
{
    if (!child.GetValue().IsBool())
        return log::Error("Tutorial: the resolution flag {} is not true or false.", child.Key());
    Data().AddResolutionTrackerToList(child.Key(), child.GetValue().ToBool());
}

Task<bool> Tutorial_Backend::EnableFlowTracker(std::string trackerId, bool isAccess)
{
    // An access that is already granted is not written again, so false can mean that there was
    // nothing to do as well as that the write failed. A resolution has no such check.
    if (const auto* access = Data().GetAccessFlowTracker(trackerId); isAccess && access && access->Status)
        co_return false;
    // The end of a flow is logged before the write, so the event is sent even if the write then
    // fails. An id that matches no tracker skips the event but is still written.
    if (!isAccess)
        if (const Ref<Tutorial_Tracker> tracker = Data().GetTutorialTrackerFromAccessString(trackerId))
        {
            log::Info("TutorialEnded");
            LogAnalytics("TutorialEnded", {{AnalyticsParameters::Type, tracker->Flow->Label()}});
        }
    // For "thief" this gives "tutorial/access/thief" or "tutorial/resolutions/thief", the two
    // places that Subscribe listens to.
    const std::string path = std::string(PlayerNode) + (isAccess ? "/access/" : "/resolutions/") + trackerId;
    log::Info("Tutorial EnableFlowTracker at {}", path);
    // Data is not updated here, even on success; the change arrives through HandleAccessChanged or
    // HandleResolutionChanged.
    if (const Outcome<> written = co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, path, true).Settled();
        !written)
    {
        log::Error("Tutorial: SetResolutionTracker failed. Cause: query failed ({}).", written.Error());
        co_return false;
    }
    co_return true;
}

void Tutorial_Backend::RefreshAllAccessChanged()
{
    // Works on a copy, because a listener's reaction may add to _localAccessData and invalidate
    // the loop. Entries are raised in order of arrival, so the newest value of a key comes last.
    const auto entries = _localAccessData;
    for (const auto& [key, value] : entries)
        if (Data().OnAccesUpdated.HasListeners())
            Data().OnAccesUpdated.Raise(key, value);
}
} // namespace tov
