#pragma once

#include "game/services/Singleton.h"

namespace tov
{
enum class RewardsType
{
    Tickets,
    Orbs,
    Seeds,
    RareOrbs
};

struct RewardsTypeQuantity
{
    RewardsType Type;
    int Quantity;
};

struct DayRewards
{
    int Total(RewardsType type) const;

    // From 1 to 7.
    int Day;
    std::vector<RewardsTypeQuantity> Rewards;
};

struct RewardsIcon
{
    int Quantity;
    // A sprite's name.
    std::string Icon;
};

// The week's gifts and their pictures, from content/tuning/daily_rewards.json.
struct DailyRewardsConfig
{
    static DailyRewardsConfig Load();

    // That of exactly this quantity, or else that of the largest; empty when the kind has none.
    std::string GetIconFromTypeAndQuantity(RewardsType type, int quantity) const;

    std::vector<DayRewards> DaysRewards;
    std::map<RewardsType, std::vector<RewardsIcon>> Icons;
    float CheckRewardDurationAnimation = 1;
};

// One gift per UTC day for a seasoned player. The week follows the number of claims, so a missed day loses nothing.
class DailyRewardsManager : public Singleton<DailyRewardsManager>
{
public:
    static constexpr int DaysInWeek = 7;

    Task<> FetchDailyRewardAdvancement();
    Task<> ClaimReward();
    // For designers: offers the gift that follows `_forceClaimReward` claims.
    void ForceClaimReward();
    static bool IsDue(std::int64_t lastClaimMillis, std::int64_t nowMillis);

    bool AllowedToClaimReward() const { return _allowedToClaimReward; }
    int TotalClaimedReward() const { return _totalClaimedReward; }
    int WeeklyClaimedReward() const { return Wrap(_totalClaimedReward, DaysInWeek); }

    Event<> OnAllowedToClaimReward;
    // With the new number of claims.
    Event<int> OnRewardClaimed;

    DailyRewardsConfig _dailyRewardsConfig;
    int _minimumLevelForDailyRewards = 7;
    int _forceClaimReward = 0;

private:
    void OnCreate() override;
    void OnFocus(bool focused) override;
    // Grants the day's gifts and marks the day claimed, in one write.
    Task<> GrantAndRecord();

    bool _allowedToClaimReward = false;
    bool _isClaiming = false;
    int _totalClaimedReward = 0;
};
} // namespace tov
