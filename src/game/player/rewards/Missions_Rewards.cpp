/*
 * Takes a reward from the request to its grant. The Display methods queue a page with
 * RewardScreenManager and grant nothing; the grant starts when EndOfRewards is given the page. A
 * page with a mark or an owed path is granted through one database write, and any other through
 * separate calls for currencies, xp, orbs and items. A grant that fails ends there, without the
 * callback or the broadcast. _rewarded holds the amounts read from the latest page granted.
 */
#include "game/player/rewards/Missions_Rewards.h"

#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
using RewardType = EnumManager::RewardType;

// A reward map of {"seeds": 20} gives 20 for seeds and 0 for tickets, without a warning for the
// absent key; a value that is no number is logged first.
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
    // A single id comes back as a list of one. Callers skip the empty entries themselves.
    return text::Split(found->second.AsText(), ',');
}

void Missions_Rewards::DisplayRewardPages(std::string context, std::function<void()> callback, Value::Map rewards,
                                          ERewardPageType rewardPageType, std::string_view /*xPText*/, int level,
                                          bool isFakeReward, bool isInstant)
{
    // Raised before the page is queued, so listeners run first, and they run even if Queue then
    // skips the page as a duplicate.
    OnRewardStarted.Raise();
    AddToWaitingList(std::move(context), std::move(callback), std::move(rewards), rewardPageType, level, isFakeReward,
                     isInstant);
}

std::string Missions_Rewards::InPlayerRecord(std::string_view path)
{
    // "level" becomes "Players/", the player's key, then "/level".
    return fmt::format("Players/{}/{}", PlayerManager::playerKeyId(), path);
}

void Missions_Rewards::DisplayMarkedRewardPages(RewardScreenData page)
{
    OnRewardStarted.Raise();
    Queue(std::move(page));
}

void Missions_Rewards::DisplayOwedRewardPages(std::string context, std::string owed, Value::Map rewards)
{
    OnRewardStarted.Raise();
    // This goes straight to the manager and not through Queue, so the level is filled in here. The
    // page keeps the General type, to which the check for duplicate levels does not apply.
    RewardScreenManager::Instance()->AddWaitingRewardPage({.Context = std::move(context),
                                                           .Rewards = std::move(rewards),
                                                           .Level = PlayerLevel(),
                                                           .Owed = std::move(owed)});
}

void Missions_Rewards::AddToWaitingList(std::string context, std::function<void()> callback, Value::Map rewards,
                                        ERewardPageType rewardPageType, int level, bool isFakeReward,
                                        bool shouldDisplayImmediate)
{
    Queue({std::move(context), std::move(callback), std::move(rewards), rewardPageType, level, isFakeReward,
           shouldDisplayImmediate});
}

void Missions_Rewards::Queue(RewardScreenData page)
{
    // The level is settled before the duplicate check, which compares by level and would otherwise
    // look for level 0.
    if (page.Level == 0)
        page.Level = PlayerLevel();
    const Ref<RewardScreenManager> pages = RewardScreenManager::Instance();
    if (page.RewardPageType == ERewardPageType::LevelUp && pages->IsLevelUpPageQueued(page.Level))
    {
        log::Info("Missions_Reward : skipping level {} that would be displayed twice.", page.Level);
        // The skipped page is dropped whole, with its callback and its mark; the page already
        // queued stands for that level.
        return;
    }
    pages->AddWaitingRewardPage(std::move(page));
}

Task<> Missions_Rewards::EndOfRewards(RewardScreenData page)
{
    // A fake page counts as granted, so its callback and its broadcast still run.
    bool granted = true;
    if (!page.IsFakeReward)
        granted = co_await GrantRewards(page);
    // A level page may announce a feature, whose flow opens now.
    if (const Ref<Tutorial_Manager> tutorial = Tutorial_Manager::Instance())
        tutorial->TutorialStarterFlow()->UpdateFlowTracker();
    if (!granted)
    {
        // The levels after a refused one wait for it: given first, they would store a level past it.
        if (page.RewardPageType == ERewardPageType::LevelUp)
        {
            // If level 5 is refused, the queued pages from level 6 on are dropped, and the levels
            // from 5 on are forgotten.
            RewardScreenManager::Instance()->DropLevelUpPagesFrom(page.Level + 1);
            PlayerLevels().ForgetLevelsFrom(page.Level);
        }
        co_return;
    }

    // The reward is already granted here, so an exception from the callback is logged and does not
    // hold back the broadcast.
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

Task<bool> Missions_Rewards::GrantRewards(const RewardScreenData& page)
{
    _rewarded = {.xp = page.Count(RewardType::xp),
                 .seeds = page.Count(RewardType::seeds),
                 .tickets = page.Count(RewardType::tickets),
                 .orbRare = page.Count(RewardType::orbRare),
                 .orbCommon = page.Count(RewardType::orbCommune),
                 .props = page.Ids(RewardType::props)};
    // This goes by the presence of the key, not by its count, and plays before any write is
    // answered.
    if (page.Rewards.contains(EnumName(RewardType::orbRare)) || page.Rewards.contains(EnumName(RewardType::orbCommune)))
        PlaySound("RewardLong");
    // The grant is passed by value, since _rewarded may be cleared or refilled by another page
    // while the write is awaited.
    if (!page.Owed.empty() || !page.Mark.empty())
        return GrantInOneWrite(_rewarded, page.Mark, page.Owed, page.ShouldBeDisplayImmediate);
    GrantCurrenciesAndXp(page.ShouldBeDisplayImmediate);
    GrantOrbsAndItems();
    // The calls above are not awaited, so the page counts as granted as soon as they have been
    // made.
    return Task<bool>::Done(true);
}

// Gathers the whole reward in one map of paths, stores it with the mark in a single update, and
// shows the gains after the write has succeeded. Returns false if the owed entry is gone or the
// write is refused.
Task<bool> Missions_Rewards::GrantInOneWrite(Grant grant, Value::Map mark, std::string owed, bool atOnce)
{
    // Granted already, should the same reward have been offered twice.
    if (!owed.empty() && !(co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, owed)).Exists())
        co_return false;
    // Paths in this map are relative to the player's record; they get their full form just before
    // the write.
    Value::Map mine;
    // The empty value crosses out the owed entry in the same update that grants it.
    if (!owed.empty())
        mine[owed] = Value();
    if (grant.seeds > 0)
        wallet::AddTo(mine, GainType::SEED, grant.seeds);
    if (grant.tickets > 0)
        wallet::AddTo(mine, GainType::TICKET, grant.tickets);
    // The xp is banked before the write is sent, which is why the failure branch below has to take
    // it back under the same condition.
    if (grant.xp > 0)
        mine["progression"] = PlayerLevels().BankXp(grant.xp);
    // The orbs' ids are kept so that they are counted as gained only after the write is stored.
    std::vector<std::string> orbs;
    for (int orb = 0; orb < grant.orbCommon; ++orb)
        orbs.push_back(OrbsPopupManager::AddNewOrbTo(mine, "Commune", {}));
    for (int orb = 0; orb < grant.orbRare; ++orb)
        orbs.push_back(OrbsPopupManager::AddNewOrbTo(mine, "Rare", {}));
    for (const std::string& id : grant.props)
        if (!id.empty())
            PlayerManager::Instance()->GrantCollectableIn(mine, id);

    // The mark's paths already start at the environment's root, so only the player's own need the
    // prefix. Should both name the same path, the reward's value replaces the mark's.
    Value::Map write = std::move(mark);
    for (auto& [path, value] : mine)
        write[InPlayerRecord(path)] = std::move(value);
    // Settled hands a failure back as an Outcome instead of throwing, so the banked xp can be
    // undone below.
    const Outcome<> stored =
        co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Environment), write)
            .Settled();
    if (!stored)
    {
        if (grant.xp > 0)
            PlayerLevels().BankXp(-grant.xp);
        if (owed.empty())
            log::Error("The reward could not be granted, and is offered again at the next start: {}", stored.Error());
        else
            log::Error("The reward could not be granted, and stays owed: {}", stored.Error());
        co_return false;
    }
    // The xp was banked above, so it is shown here and not added a second time.
    PlayerLevels().ShowXp(grant.xp, {}, false);
    ShowGains(grant, atOnce);
    for (const std::string& orb : orbs)
        OrbsPopupManager::CountGainedOrb(orb);
    co_return true;
}

// Each amount goes out on its own, zeros included; ShowGains then leaves out what was not won.
void Missions_Rewards::GrantCurrenciesAndXp(bool atOnce) const
{
    wallet::Keep(GainType::SEED, _rewarded.seeds);
    wallet::Keep(GainType::TICKET, _rewarded.tickets);
    PlayerLevels().AddXp(_rewarded.xp, {}, false);
    ShowGains(_rewarded, atOnce);
}

void Missions_Rewards::ShowGains(const Grant& grant, bool atOnce)
{
    std::vector<ResourceChange> gains = {
        {GainType::XP, grant.xp}, {GainType::SEED, grant.seeds}, {GainType::TICKET, grant.tickets}};
    // With 50 xp, 0 seeds and 3 tickets, the xp and the tickets remain. If nothing remains, the
    // canvas is not called at all.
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
    // One call for each orb, the common ones before the rare; a count of 0 makes none.
    for (int orb = 0; orb < _rewarded.orbCommon; ++orb)
        OrbsPopupManager::AddOneOrbToBDD("Commune", {}, "GameMap");
    for (int orb = 0; orb < _rewarded.orbRare; ++orb)
        OrbsPopupManager::AddOneOrbToBDD("Rare", {}, "GameMap");
    for (const std::string& id : _rewarded.props)
        if (!id.empty())
            PlayerManager::Instance()->GrantCollectable(id);
}
} // namespace tov
