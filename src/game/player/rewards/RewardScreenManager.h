#pragma once

#include "game/player/rewards/Missions_Rewards.h"
#include "game/player/rewards/RewardIconData.h"
#include "game/services/Singleton.h"

#include <deque>

namespace tov
{
class ChestRewardPage;
class LevelUpPage;
class RewardScreen;

// Shows the reward pages one at a time, when the screen is free, and has each granted as it closes.
class RewardScreenManager : public Singleton<RewardScreenManager>
{
public:
    using RewardScreenData = Missions_Rewards::RewardScreenData;

    void AddWaitingRewardPage(RewardScreenData data);

    // From the showing of a page until one closes with none waiting.
    bool IsBusy() const { return _isBusy; }
    bool IsBusyOrIsRewardQueued() const { return _isBusy || !_queuedRewardPages.empty(); }
    // For that level, or for any.
    bool IsLevelUpPageQueued(std::optional<int> level = {}) const;
    // The waiting level pages of `level` and above.
    void DropLevelUpPagesFrom(int level);

    static FeatureType GetFeatureTypeByName(std::string_view name);
    // Null for a kind without a picture.
    SpritePtr GetResourceSprite(EnumManager::RewardType rewardType) const;
    SpritePtr GetTutorialFeatureSprite(FeatureType featureType) const;

    std::map<EnumManager::RewardType, SpritePtr> _allResourceIconSettings;
    std::map<FeatureType, SpritePtr> _allTutorialFeaturesIconSettings;
    Ref<LevelUpPage> _levelUpPage;
    Ref<ChestRewardPage> _chestRewardPage;

private:
    bool AllowToStartReward() const;
    void StartNextReward();
    Routine WaitForDisplay();
    void DisplayFirstOf(std::deque<RewardScreenData>& queue);
    void Present(RewardScreen& page, RewardScreenData data);
    RewardContents FillRewardsList(const RewardScreenData& data) const;
    void OnRewardEnded(RewardScreen& page);
    Task<> EndPage(RewardScreenData data);

    std::deque<RewardScreenData> _queuedRewardPages;
    // These wait for nothing but the page on screen.
    std::deque<RewardScreenData> _immediatePages;
    Ref<RewardScreen> _openPage;
    RoutineHandle _waitForDisplay;
    bool _isBusy = false;
};

RewardScreenManager& AddRewardPages(Object& root);
} // namespace tov
