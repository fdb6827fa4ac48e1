#pragma once

#include "core/Task.h"
#include "core/Value.h"
#include "engine/scene/Component.h"
#include "game/player/EnumManager.h"

namespace tov
{
// The one way to pay the player: it queues a page that shows the reward, and grants it when that page closes.
//
//     AppManager::Instance()->Rewards()->DisplayRewardPages("p_rewards_daily", {}, {{"orbRare", 1}});
//
// A reward that may be given only once goes with the mark that it was given, in the one write that grants it:
//
//     const std::string level = Missions_Rewards::InPlayerRecord("level");
//     Rewards()->DisplayMarkedRewardPages({.Rewards = rewards, .Mark = {{level, 2}}});
class Missions_Rewards : public Component
{
public:
    static constexpr const char* LevelContext = "p_rewards_context_level";
    static constexpr const char* CheckpointContext = "p_rewards_context_checkpoint";

    enum class ERewardPageType
    {
        General,
        LevelUp
    };

    // One page, waiting or shown.
    struct RewardScreenData
    {
        // 0 when it is absent, or no number.
        int Count(EnumManager::RewardType type) const;
        // The entries of a list, empty ones included.
        std::vector<std::string> Ids(EnumManager::RewardType type) const;

        // Where the reward comes from.
        std::string Context;
        // Runs after the grant, and for a page with a mark only once the grant is stored. Make it with Bind, since its
        // owner may be gone by then.
        std::function<void()> Callback;
        // Keyed by the names of the reward types.
        Value::Map Rewards;
        ERewardPageType RewardPageType = ERewardPageType::General;
        int Level = 0;
        // Shown, but not granted.
        bool IsFakeReward = false;
        // Passes the queue, and opens in the arena too.
        bool ShouldBeDisplayImmediate = false;
        // Where the reward waits in the player's record until it is granted, if it does.
        std::string Owed;
        // Paths below the environment's root that the grant stores in its one write, all or nothing: the mark that
        // the reward was given. A game stopped before that write has granted nothing and marked nothing.
        Value::Map Mark;
    };

    // The path of `path` in the signed-in player's record, from the environment's root, for a mark.
    static std::string InPlayerRecord(std::string_view path);

    // A level of 0 stands for the player's.
    void DisplayRewardPages(std::string context, std::function<void()> callback, Value::Map rewards,
                            ERewardPageType rewardPageType = ERewardPageType::General, std::string_view xPText = {},
                            int level = 0, bool isFakeReward = false, bool isInstant = false);
    // For a reward that waits in the player's record, at `owed`, until it is granted: the grant and the crossing out
    // are one write, so that a game stopped at any moment has granted it once, or still owes it.
    void DisplayOwedRewardPages(std::string context, std::string owed, Value::Map rewards);
    // For a reward given once: its grant and `page.Mark` are one write when the page closes. A write that is refused
    // grants and marks nothing, and the callback does not run. A level of 0 stands for the player's.
    void DisplayMarkedRewardPages(RewardScreenData page);
    // The same without raising OnRewardStarted.
    void AddToWaitingList(std::string context, std::function<void()> callback, Value::Map rewards,
                          ERewardPageType rewardPageType = ERewardPageType::General, int level = 0,
                          bool isFakeReward = false, bool shouldDisplayImmediate = false);
    // The grant, which only the page queue asks for. It ends at once for a page without a mark, and otherwise once
    // the write is answered.
    Task<> EndOfRewards(RewardScreenData page);
    void CleanRewards() { _rewarded = {}; }

    Event<> OnRewardStarted;

private:
    // Queues the page, with the player's level for 0, unless it is a level's page that is queued already.
    void Queue(RewardScreenData page);

    struct Grant
    {
        int xp = 0;
        int seeds = 0;
        int tickets = 0;
        int orbRare = 0;
        int orbCommon = 0;
        std::vector<std::string> props;
    };

    // Whether the reward is granted, or on its way.
    Task<bool> GrantRewards(const RewardScreenData& page);
    Task<bool> GrantInOneWrite(Grant grant, Value::Map mark, std::string owed, bool atOnce);
    void GrantCurrenciesAndXp(bool atOnce) const;
    static void ShowGains(const Grant& grant, bool atOnce);
    void GrantOrbsAndItems() const;

    Grant _rewarded;
};
} // namespace tov
