#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace tov
{
// The rules that grant flows their access: a level reached, another flow resolved, or an event of the bus.
class Tutorial_Starter_Flow : public Component
{
public:
    struct FlowUnlockByLevel
    {
        std::string UnlockedFlowName;
        int UnlockLevel = 1;
    };
    struct FlowUnlockByFlow
    {
        std::string UnlockedFlowName;
        std::string TriggerFlowName;
    };
    struct FlowUnlockByBroadcast
    {
        std::string UnlockedFlowName;
        std::string TriggerBroadcastKey;
    };

    // Puts the level rules on the level pages, as features, and arms the event rules.
    Task<> Initialize();
    // Grants what the level and flow rules allow; nothing while the reward pages are busy or before the player's
    // tutorial is known.
    void UpdateFlowTracker();
    // Whether a flow that another, resolved, flow leads to has not been granted its access yet.
    bool AwaitsChainedAccess() const;
    // Whether a flow rule grants this access once another flow is resolved.
    bool FollowsAnotherFlow(std::string_view access) const;

    std::vector<FlowUnlockByLevel> _flowToUnlockByLevel;
    std::vector<FlowUnlockByFlow> _flowToUnlockByFlow;
    std::vector<FlowUnlockByBroadcast> _flowToUnlockByBroadcasts;
};

// Asks for the unlock rules again on every scene load and once a second.
class Tutorial_Flow_Updater : public Component
{
private:
    void OnCreate() override;
    void OnEnable() override { Start(Poll(), "poll"); }
    // Else each enabling would add one more round.
    void OnDisable() override { StopRoutines("poll"); }
    Routine Poll();
    void Update();
};

// Whether the reward pages are showing, which holds back every grant.
bool AreRewardPagesBusy();
} // namespace tov
