#include "game/player/rewards/Missions_Rewards.h"

#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
using RewardType = EnumManager::RewardType;

int Missions_Rewards::RewardScreenData::Count(RewardType type) const
{
    const auto found = Rewards.find(EnumName(type));
    if (found == Rewards.end())
        return 0;
    const std::optional<int> count = found->second.TryInt();
    if (!count)
        log::Warning("The reward \"{}\" is no number: {}", found->first, found->second.ToJson());
    return count.value_or(0);
}

std::vector<std::string> Missions_Rewards::RewardScreenData::Ids(RewardType type) const
{
    const auto found = Rewards.find(EnumName(type));
    if (found == Rewards.end())
        return {};
    return text::Split(found->second.AsText(), ',');
}

void Missions_Rewards::DisplayRewardPages(std::string context, std::function<void()> callback, Value::Map rewards,
                                          ERewardPageType rewardPageType, std::string_view /*xPText*/, int level,
                                          bool isFakeReward, bool isInstant)
{
    OnRewardStarted.Raise();
    AddToWaitingList(std::move(context), std::move(callback), std::move(rewards), rewardPageType, level, isFakeReward,
                     isInstant);
}

void Missions_Rewards::AddToWaitingList(std::string context, std::function<void()> callback, Value::Map rewards,
                                        ERewardPageType rewardPageType, int level, bool isFakeReward,
                                        bool shouldDisplayImmediate)
{
    if (level == 0)
        level = PlayerLevel();
    const Ref<RewardScreenManager> pages = RewardScreenManager::Instance();
    if (rewardPageType == ERewardPageType::LevelUp && pages->IsLevelUpPageQueued(level))
    {
        log::Info("Missions_Reward : skipping level {} that would be displayed twice.", level);
        return;
    }
    pages->AddWaitingRewardPage({std::move(context), std::move(callback), std::move(rewards), rewardPageType, level,
                                 isFakeReward, shouldDisplayImmediate});
}

void Missions_Rewards::EndOfRewards(const RewardScreenData& page)
{
    if (!page.IsFakeReward)
        GrantRewards(page);
    // A level page may announce a feature, whose flow opens now.
    if (const Ref<Tutorial_Manager> tutorial = Tutorial_Manager::Instance())
        tutorial->TutorialStarterFlow()->UpdateFlowTracker();

    try
    {
        if (page.Callback)
            page.Callback();
    }
    catch (...)
    {
        log::Error("Error in reward : end reward callback ({})", Describe(std::current_exception()));
    }

    if (page.Context == CheckpointContext)
        App_Broadcast::Broadcast(BroadcastType::onTreasureClaimed);
    else if (page.Context == LevelContext)
        App_Broadcast::Broadcast(BroadcastType::onLevelUpRewarded);
}

void Missions_Rewards::GrantRewards(const RewardScreenData& page)
{
    _rewarded = {.xp = page.Count(RewardType::xp),
                 .seeds = page.Count(RewardType::seeds),
                 .tickets = page.Count(RewardType::tickets),
                 .orbRare = page.Count(RewardType::orbRare),
                 .orbCommon = page.Count(RewardType::orbCommune),
                 .props = page.Ids(RewardType::props)};
    if (page.Rewards.contains(EnumName(RewardType::orbRare)) || page.Rewards.contains(EnumName(RewardType::orbCommune)))
        PlaySound("RewardLong");
    GrantCurrenciesAndXp(page.ShouldBeDisplayImmediate);
    GrantOrbsAndItems();
}

void Missions_Rewards::GrantCurrenciesAndXp(bool atOnce) const
{
    wallet::Keep(GainType::SEED, _rewarded.seeds);
    wallet::Keep(GainType::TICKET, _rewarded.tickets);
    PlayerLevels().AddXp(_rewarded.xp, {}, false);

    std::vector<ResourceChange> gains = {
        {GainType::XP, _rewarded.xp}, {GainType::SEED, _rewarded.seeds}, {GainType::TICKET, _rewarded.tickets}};
    std::erase_if(gains, [](ResourceChange gain) { return gain.ChangeAmount <= 0; });
    if (gains.empty())
        return;
    if (atOnce)
        CurrencyHolderCanvas::Instance()->AddResourceChangesInstantaneaous(gains, true);
    else
        CurrencyHolderCanvas::Instance()->AddResourceChangesAsync(gains);
}

void Missions_Rewards::GrantOrbsAndItems() const
{
    for (int orb = 0; orb < _rewarded.orbCommon; ++orb)
        OrbsPopupManager::AddOneOrbToBDD("Commune", {}, "GameMap");
    for (int orb = 0; orb < _rewarded.orbRare; ++orb)
        OrbsPopupManager::AddOneOrbToBDD("Rare", {}, "GameMap");
    for (const std::string& id : _rewarded.props)
        if (!id.empty())
            PlayerManager::Instance()->GrantCollectable(id);
}
} // namespace tov
