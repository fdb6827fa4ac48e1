#pragma once

#include "backend/client/Reference.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tov
{
class Tutorial_Flow;
class Tutorial_Step;

// Reads the flows from the game data once, and keeps the player's node "tutorial" (its version, and the access and
// resolution flags of each flow) in step with the in-memory lists, converting the stores of other data versions.
class Tutorial_Backend : public Component
{
public:
    // The flows that a store of another data version is taken to have finished.
    static const std::vector<std::string> RetrofitFlows;

    // Loads every flow; false, with no flows, when the data cannot be read.
    Task<bool> Initialize();
    Task<bool> GetStaticTutorialData();
    // Null for a flow that lacks its access, its analytics index or its steps node.
    std::shared_ptr<Tutorial_Flow> FlowFromDataSnapshot(const backend::Snapshot& flow);
    // Null for a step that lacks its resolution.
    std::unique_ptr<Tutorial_Step> StepFromSnapshot(const backend::Snapshot& step);

    // Once per backend; a second caller does not wait for the first.
    Task<bool> GetPlayerTutorialData();
    // Writes true at "tutorial/access/<id>" or "tutorial/resolutions/<id>". A granted access is not written again.
    Task<bool> EnableFlowTracker(std::string trackerId, bool isAccess);
    // Offers every access entry seen so far again, for flows that waited for another to finish.
    void RefreshAllAccessChanged();
    void Unsubscribe();

    bool InitDone() const { return _initDone; }
    bool IsRetrofitChecked() const { return _isRetrofitChecked; }

private:
    void OnDestroy() override { Unsubscribe(); }
    Task<> ProcessRetroFit(backend::Snapshot stored);
    void Subscribe();
    void HandleAccessChanged(const backend::Snapshot& child);
    void HandleResolutionChanged(const backend::Snapshot& child);

    bool _initDone = false;
    bool _initPending = false;
    bool _isRetrofitChecked = false;
    std::vector<std::pair<std::string, bool>> _localAccessData;
    std::vector<backend::Listener> _listeners;
};
} // namespace tov
