/*
 * Grants flows their access in two ways. Event rules are subscribed once in Initialize and grant
 * when their broadcast comes, while level and flow rules are checked again and again by
 * UpdateFlowTracker, which Tutorial_Flow_Updater calls on scene loads and once a second. The event
 * rules therefore have to be in their list before Initialize runs.
 */
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/levels/LevelUpController.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/App_Broadcast.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Utilities.h"

namespace tov
{
bool AreRewardPagesBusy()
{
    return RewardScreenManager::Exists() && RewardScreenManager::Instance()->IsBusy();
}

namespace
{
// The profile on the application root, which exists from the start scene on.
Ref<PlayerManager> Player()
{
    const Ref<AppManager> app = AppManager::Instance();
    return app ? app->_playerManager : nullptr;
}
} // namespace

Task<> Tutorial_Starter_Flow::Initialize()
{
    // Level 1 is where a player starts, so its page is never shown.
    if (const Ref<PlayerManager> player = Player())
        for (const FlowUnlockByLevel& rule : _flowToUnlockByLevel)
            if (rule.UnlockLevel > 1)
                player->LevelUpController()->AddReward({EnumManager::RewardType::feature, rule.UnlockedFlowName},
                                                       rule.UnlockLevel);
    // The flow's name is copied into the callback, which therefore does not depend on the rule
    // list staying as it is.
    for (const FlowUnlockByBroadcast& rule : _flowToUnlockByBroadcasts)
        App_Broadcast::GetBroadcastEvent(rule.TriggerBroadcastKey).Add(*this, [name = rule.UnlockedFlowName] {
            Tutorial_Utilities::EnableFlowTracker(name, true);
        });
    co_return;
}

void Tutorial_Starter_Flow::UpdateFlowTracker()
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    const Ref<PlayerManager> player = Player();
    if (!manager || !player || !manager->Backend()->IsRetrofitChecked() || AreRewardPagesBusy())
        return;
    const int level = player->LevelUpController()->Level();
    // The level is compared with >=, so levels gained in one go are caught up in one pass: at
    // level 4, the rules for 1, 3 and 4 all apply and the one for 5 waits.
    for (const FlowUnlockByLevel& rule : _flowToUnlockByLevel)
        if (!manager->Data->GetResolutionFlowTracker(rule.UnlockedFlowName) && level >= rule.UnlockLevel)
            Tutorial_Utilities::EnableFlowTracker(rule.UnlockedFlowName, true);
    // Unlike the level rules, these do not ask what was granted before, so the call repeats on
    // each pass once the trigger is resolved.
    for (const FlowUnlockByFlow& rule : _flowToUnlockByFlow)
        if (manager->Data->IsResolved(rule.TriggerFlowName))
            Tutorial_Utilities::EnableFlowTracker(rule.UnlockedFlowName, true);
}

bool Tutorial_Starter_Flow::AwaitsChainedAccess() const
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    if (!manager)
        return false;
    const Tutorial_Data& data = *manager->Data;
    // True for a rule whose trigger is resolved while its own flow is neither resolved nor
    // granted, and for which a tutorial is found. With "thief" resolved and "dealer_seeds" still
    // closed, the answer is yes until UpdateFlowTracker grants it.
    return std::ranges::any_of(_flowToUnlockByFlow, [&data](const FlowUnlockByFlow& rule) {
        const auto* access = data.GetAccessFlowTracker(rule.UnlockedFlowName);
        return data.IsResolved(rule.TriggerFlowName) && !data.IsResolved(rule.UnlockedFlowName) &&
               !(access && access->Status) && data.GetTutorialTrackerFromAccessString(rule.UnlockedFlowName);
    });
}

bool Tutorial_Starter_Flow::FollowsAnotherFlow(std::string_view access) const
{
    return std::ranges::find(_flowToUnlockByFlow, access, &FlowUnlockByFlow::UnlockedFlowName) !=
           _flowToUnlockByFlow.end();
}

void Tutorial_Flow_Updater::OnCreate()
{
    World::Get().SceneLoaded.Add(*this, &Tutorial_Flow_Updater::Update);
}

void Tutorial_Flow_Updater::Update()
{
    // The scene subscription outlives a disabling, which stops only the polling, so the state is
    // asked here.
    if (!IsEnabled())
        return;
    if (const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance())
        manager->TutorialStarterFlow()->UpdateFlowTracker();
}

Routine Tutorial_Flow_Updater::Poll()
{
    while (true)
    {
        co_await Seconds(1);
        if (!AreRewardPagesBusy())
            Update();
    }
}
} // namespace tov
