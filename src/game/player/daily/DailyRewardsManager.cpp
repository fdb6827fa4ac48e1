/*
 * Offers the player the next gift of a seven-day week and books it in the cloud. The end of the
 * island's setup and a later return of focus lead to FetchDailyRewardAdvancement, which compares
 * the stored time of the last claim with the server's clock and raises OnAllowedToClaimReward when
 * a new UTC day has begun. ClaimReward uses up that permission and has GrantAndRecord write gifts,
 * time and count together. The claim count picks the day, so it moves on after the write has
 * succeeded. While a claim is under way, _isClaiming keeps a fetch from touching this state.
 */
#include "game/player/daily/DailyRewardsManager.h"

#include "engine/assets/Assets.h"
#include "game/app/data/ClockManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
BOOST_DESCRIBE_ENUM(RewardsType, Tickets, Orbs, Seeds, RareOrbs)

namespace
{
RewardsType KindNamed(const std::string& name)
{
    if (const auto type = ParseEnum<RewardsType>(name))
        return *type;
    // An unknown name ends the whole load, so a misspelt gift shows at startup rather than as a
    // missing reward.
    throw ValueError("daily_rewards.json names an unknown gift: " + name);
}
} // namespace

int DayRewards::Total(RewardsType type) const
{
    // A kind may be listed more than once in a day: its quantities add up, and an absent kind
    // gives 0.
    int total = 0;
    for (const RewardsTypeQuantity& reward : Rewards)
        total += reward.Type == type ? reward.Quantity : 0;
    return total;
}

DailyRewardsConfig DailyRewardsConfig::Load()
{
    const Value& file = Assets::Get().Json("tuning/daily_rewards");
    DailyRewardsConfig config;
    for (const auto& [number, gifts] : file["days"].Children())
    {
        // The JSON key is text such as "3", and becomes Day; the gifts are filled in below.
        DayRewards& day = config.DaysRewards.emplace_back(Value(number).ToInt());
        for (const auto& [kind, quantity] : gifts.Children())
            day.Rewards.push_back({KindNamed(kind), quantity.ToInt()});
    }
    for (const auto& [kind, icons] : file["icons"].Children())
        for (const auto& [quantity, icon] : icons.Children())
            config.Icons[KindNamed(kind)].push_back({Value(quantity).ToInt(), icon.Text()});
    return config;
}

std::string DailyRewardsConfig::GetIconFromTypeAndQuantity(RewardsType type, int quantity) const
{
    // With pictures for 10 and 50, a quantity of 50 finds its own, while 20 matches neither and
    // gets the picture for 50.
    const RewardsIcon* largest = nullptr;
    if (const auto icons = Icons.find(type); icons != Icons.end())
    {
        for (const RewardsIcon& icon : icons->second)
        {
            if (icon.Quantity == quantity)
                return icon.Icon;
            if (!largest || icon.Quantity >= largest->Quantity)
                largest = &icon;
        }
    }
    return largest ? largest->Icon : "";
}

void DailyRewardsManager::OnCreate()
{
    Singleton::OnCreate();
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &DailyRewardsManager::FetchDailyRewardAdvancement);
}

void DailyRewardsManager::OnFocus(bool focused)
{
    // Catches a day that began while the game was in the background. Before the setup is done
    // there is nothing to do, as OnInitDone brings the first fetch.
    if (focused && IslandBuilder_SceneManager::Instance()->IsInitialized())
        FetchDailyRewardAdvancement();
}

bool DailyRewardsManager::IsDue(std::int64_t lastClaimMillis, std::int64_t nowMillis)
{
    // Compares calendar days, not elapsed hours: a claim at 23:59 UTC is due again at 00:00, but
    // one at 00:01 is not due at 23:59 of the same day. A last claim dated in the future is not
    // due.
    return Date::Utc(lastClaimMillis).Midnight() < Date::Utc(nowMillis).Midnight();
}

Task<> DailyRewardsManager::FetchDailyRewardAdvancement()
{
    if (_isClaiming || PlayerLevel() < _minimumLevelForDailyRewards)
        co_return;
    const Task<Snapshot> reading = CloudDatabase::GetValueAsync(DatabaseNode::Player, "daily_reward");
    // After a pause the clock still shows the moment it began, so a new day would go unnoticed.
    co_await ClockManager::Instance()->WhenRunning();
    const std::int64_t now = ClockManager::GetUnixTimeWithServerOffset();
    const Value record = (co_await reading).GetValue();
    // A claim may have begun during the waits above. The record read here could predate its write,
    // and would offer the same gift again.
    if (_isClaiming)
        co_return;

    // A record without a count leaves the local one as it is.
    _totalClaimedReward = record["claim_count"].AsInt(_totalClaimedReward);
    _allowedToClaimReward = record.Has("last_claim") && IsDue(record["last_claim"].ToInt64(), now);
    // A player with no claim time gets no gift yet: the present time is stored as if it were a
    // claim, and the first gift comes on the next UTC day.
    if (_allowedToClaimReward)
        OnAllowedToClaimReward.Raise();
    else if (!record.Has("last_claim"))
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "daily_reward/last_claim", now);
}

void DailyRewardsManager::ForceClaimReward()
{
    _allowedToClaimReward = true;
    // Replaces the real count, and a claim that follows stores this number plus one. With 6, the
    // gift of day 7 is offered.
    _totalClaimedReward = _forceClaimReward;
    OnAllowedToClaimReward.Raise();
}

Task<> DailyRewardsManager::ClaimReward()
{
    // Takes the permission before the first wait, so a second tap during the write finds it gone
    // and returns.
    if (!std::exchange(_allowedToClaimReward, false))
        co_return;
    _isClaiming = true;
    // Settled turns a failure into a value, so the flag below is cleared whether or not the claim
    // succeeded. Left set, it would block later fetches.
    const Outcome<> claim = co_await GrantAndRecord().Settled();
    _isClaiming = false;
    if (!claim)
    {
        // Nothing of it was stored: the next look at the record offers it again.
        log::Warning("The day's gift could not be claimed: {}", claim.Error());
        co_return;
    }
    OnRewardClaimed.Raise(_totalClaimedReward);
}

Task<> DailyRewardsManager::GrantAndRecord()
{
    const std::int64_t now = co_await ServerTimeUtilities::GetUnixTime();
    // The day's gifts and the claim's mark go in one write, so that a game stopped at any moment has the day's chest
    // whole and claimed, or still to claim.
    Value::Map write{{"daily_reward/last_claim", now}, {"daily_reward/claim_count", _totalClaimedReward + 1}};
    std::vector<ResourceChange> changes;
    std::vector<std::string> orbs;
    // The old count still holds here: after 9 claims, two days of the current week are done, so
    // day 3 is granted.
    for (const DayRewards& day : _dailyRewardsConfig.DaysRewards)
    {
        if (day.Day != WeeklyClaimedReward() + 1)
            continue;
        for (const auto& [type, quantity] : day.Rewards)
        {
            if (type == RewardsType::Tickets || type == RewardsType::Seeds)
            {
                // Noted twice: in the write for the stored balance, and in changes for the display
                // once the write is through.
                changes.push_back({type == RewardsType::Seeds ? GainType::SEED : GainType::TICKET, quantity});
                wallet::AddTo(write, changes.back().GainType, quantity);
                continue;
            }
            // Each orb is an entry of its own in the write, so a quantity of 2 adds two. Their
            // names are kept to be counted afterwards.
            for (int orb = 0; orb < quantity; ++orb)
                orbs.push_back(
                    OrbsPopupManager::AddNewOrbTo(write, type == RewardsType::RareOrbs ? "Rare" : "Commune", {}));
        }
    }
    co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), std::move(write));
    // A failed write throws above this line, which leaves the count, the orb tally and the
    // currency display as they were.
    ++_totalClaimedReward;
    for (const std::string& orb : orbs)
        OrbsPopupManager::CountGainedOrb(orb);
    if (!changes.empty())
        CurrencyHolderCanvas::Instance()->AddResourceChangesAsync(changes);
}
} // namespace tov
