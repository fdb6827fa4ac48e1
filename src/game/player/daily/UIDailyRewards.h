#pragma once

#include "game/kit/Kit.h"
#include "game/kit/UICustomPopup.h"
#include "game/player/daily/DailyRewardsManager.h"

namespace tov
{
enum class StatusDayRewards
{
    NotCollected,
    ToBeCollected,
    Collected
};

// One day of the week's popup.
class UIDayRewards : public Component
{
public:
    // The place of one gift.
    struct DailyReward
    {
        Ref<Image> RewardIcon;
        Ref<Label> RewardQuantity;
    };

    void SetDayRewards(int day, const std::vector<RewardsIcon>& icons, const std::string& slot, StatusDayRewards status,
                       float durationAnimation);
    void PlayCheckAnimation();

    Ref<Label> _dayLabel;
    Ref<Object> _check;
    Ref<Object> _overlay;
    Ref<Image> _slot;
    std::vector<DailyReward> _dailyRewards;

private:
    float _durationAnimation = 1;
};

// Shows the week whenever a gift is due and no tutorial is running.
class UIDailyRewards : public UICustomPopup
{
public:
    void SetDailyRewards();
    void Collect();

    std::vector<Ref<UIDayRewards>> _daysRewards;
    Ref<DailyRewardsManager> _dailyRewardsManager;
    // Where the orb rises, which stays when the popup goes.
    Ref<Object> _mainCanvas;

private:
    void OnCreate() override;

    int _commonOrbs = 0;
    int _rareOrbs = 0;
};

void AddDailyRewards(Object& scene);
} // namespace tov
