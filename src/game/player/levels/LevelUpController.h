#pragma once

#include "core/Value.h"
#include "engine/scene/Component.h"
#include "game/player/EnumManager.h"

namespace tov
{
// The player's level and xp, and the level table. Adding xp never raises the level: the xp counter asks for one page
// per boundary that it crosses, and the level rises when that page closes.
class LevelUpController : public Component
{
public:
    // One level, which spans the total xp from its minimum to its maximum.
    struct LevelData
    {
        int Span() const { return Xp_max - Xp_min; }

        int Xp_min = 0;
        int Xp_max = 0;
        // What reaching it gives, keyed by the names of the reward types.
        Value::Map Rewards;
    };

    // An id for the types that are lists, a number as text for the others.
    struct Reward
    {
        EnumManager::RewardType RewardType = EnumManager::RewardType::None;
        std::string IdReward;
    };

    Task<> Initialize(int level, int xp);
    void Subscribe();
    void Unsubscribe();

    int Level() const { return _level; }
    // The level up to which pages have been queued.
    int BackLevel() const { return _backLevel; }
    int XP() const { return _xp; }
    const std::vector<LevelData>& AllLevelDatas() const { return _allLevelDatas; }
    int LastLevel() const { return static_cast<int>(_allLevelDatas.size()); }
    // A level outside the table reads as the nearest one.
    const LevelData& DataOf(int level) const;
    const LevelData& CurrentLevelData() const { return DataOf(_level); }

    void AddXp(int amount, Ref<Object> sourceOfGain, bool shouldAnim);
    // For a flow that stores the xp in the same write as what earned it: counts it at once and yields the new
    // total to store (a negative amount takes back what a failed write counted), and ShowXp plays it on the counters
    // when the flow shows the gain.
    int BankXp(int amount);
    void ShowXp(int amount, Ref<Object> sourceOfGain, bool shouldAnim);
    // Queues the page of the next level, if there is one. The level rises once its rewards are stored.
    void PlayerLevelUp();
    // The pages of `level` and above were not given: they are queued again when xp next comes, or at the next start.
    void ForgetLevelsFrom(int level);
    // Queues the pages of all the levels that this total has earned.
    void CheckPlayerLevelUpAsync(int amount);

    // Adds an unlock to a level's page. An empty reward throws; a level outside the table is ignored.
    void AddReward(const Reward& reward, int level);
    static bool ShouldConvertToInt(EnumManager::RewardType type);

    // With the new total.
    static inline Event<int> OnXpChanged;
    // With the new level, once it is stored.
    static inline Event<int> OnLevelChanged;
    // The level has risen, and is stored.
    Event<> OnLevelDataUpdate;

private:
    Task<> LoadLevelTable();
    void EndRewardLevelUp(int level);
    void InitializeInIsland();

    int _level = 1;
    int _backLevel = 1;
    int _xp = 0;
    std::vector<LevelData> _allLevelDatas;
    bool _isInitialized = false;
    bool _wasInitializedInIslandOnce = false;
};
} // namespace tov
