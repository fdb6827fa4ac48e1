/*
 * Queues reward pages and shows them one at a time. StartNextReward is the one place that picks
 * the next page: it runs after an addition, after a wait and after a page's end, and does nothing
 * while a page is open. A shown page raises OnRewardEnded, which leads through EndPage to the
 * grant and back to StartNextReward. _openPage is held until that grant has settled, while _isBusy
 * stays true from page to page until both queues are found empty.
 */
#include "game/player/rewards/RewardScreenManager.h"

#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/rewards/ChestRewardPage.h"
#include "game/player/rewards/LevelUpPage.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"

namespace tov
{
using RewardType = EnumManager::RewardType;
using PageType = Missions_Rewards::ERewardPageType;

namespace
{
template <class Key>
SpritePtr SpriteOf(const std::map<Key, SpritePtr>& sprites, Key key)
{
    // A key without an entry gives null, and the lookup never adds one.
    const auto found = sprites.find(key);
    return found == sprites.end() ? nullptr : found->second;
}

SpritePtr SpriteOfOpenCenter()
{
    // Either a missing manager or an unset panel gives null, which lets GetResourceSprite fall
    // back on its own map.
    if (!VolunteersCenterDisplayManager::Exists())
        return nullptr;
    const Ref<VolunteersCenterPanel> panel = VolunteersCenterDisplayManager::Instance()->_volunteerCenterPanel;
    return panel ? panel->GetCurrentSprite() : nullptr;
}
} // namespace

void RewardScreenManager::AddWaitingRewardPage(RewardScreenData data)
{
    (data.ShouldBeDisplayImmediate ? _immediatePages : _queuedRewardPages).push_back(std::move(data));
    StartNextReward();
}

bool RewardScreenManager::IsLevelUpPageQueued(std::optional<int> level) const
{
    // With no level given, value_or compares the page's level with itself, so a level page of any
    // level matches. The immediate queue is not searched.
    return std::ranges::any_of(_queuedRewardPages, [&](const RewardScreenData& page) {
        return page.RewardPageType == PageType::LevelUp && page.Level == level.value_or(page.Level);
    });
}

void RewardScreenManager::DropLevelUpPagesFrom(int level)
{
    // With pages for levels 3, 4 and 5 waiting, a `level` of 4 leaves only 3. A page on screen has
    // already left the queue and is not touched.
    std::erase_if(_queuedRewardPages, [&](const RewardScreenData& page) {
        return page.RewardPageType == PageType::LevelUp && page.Level >= level;
    });
}

bool RewardScreenManager::AllowToStartReward() const
{
    return !App_Loading::IsLoading() && AppManager::GetActiveScene() != scenes::Arena &&
           !CurrencyHolderCanvas::Instance()->IsOneCounterBusy();
}

void RewardScreenManager::StartNextReward()
{
    if (_openPage)
        return;
    // Immediate pages go first and skip AllowToStartReward. The poller starts only if none is
    // running, so several additions during loading share one wait.
    if (!_immediatePages.empty())
        DisplayFirstOf(_immediatePages);
    else if (_queuedRewardPages.empty())
        _isBusy = false;
    else if (AllowToStartReward())
        DisplayFirstOf(_queuedRewardPages);
    else if (!_waitForDisplay)
        _waitForDisplay = Start(WaitForDisplay());
}

Routine RewardScreenManager::WaitForDisplay()
{
    while (!AllowToStartReward())
        co_await Seconds(0.05);
    // The handle must be cleared, or StartNextReward would take the wait as still running and
    // never start another.
    _waitForDisplay = {};
    StartNextReward();
}

void RewardScreenManager::DisplayFirstOf(std::deque<RewardScreenData>& queue)
{
    // The entry leaves the queue before anything else happens, because the branch for an unknown
    // type calls StartNextReward again and would meet the same entry without end.
    RewardScreenData data = std::move(queue.front());
    queue.pop_front();
    if (data.RewardPageType == PageType::General)
        Present(*_chestRewardPage, std::move(data));
    else if (data.RewardPageType == PageType::LevelUp)
        Present(*_levelUpPage, std::move(data));
    else
    {
        log::Error("ERROR ON NEXT REWARD PAGE TYPE");
        StartNextReward();
    }
}

void RewardScreenManager::Present(RewardScreen& page, RewardScreenData data)
{
    // The state, the listener and the data are all in place before Open, so a page that ended at
    // once would still be handled. The list is built from page.Data because `data` has been moved
    // from.
    _isBusy = true;
    _openPage = page;
    page.OnRewardEnded.Add(*this, &RewardScreenManager::OnRewardEnded);
    page.Data = std::move(data);
    page.Open(FillRewardsList(page.Data));
}

void RewardScreenManager::OnRewardEnded(RewardScreen& page)
{
    // Present adds the listener at each showing and the page is reused, so one left behind could
    // end the next reward twice.
    page.OnRewardEnded.Remove(*this);
    EndPage(page.Data);
}

Task<> RewardScreenManager::EndPage(RewardScreenData data)
{
    // The page still counts as open, so that one queued by the grant, or waiting behind it, waits for the grant's end.
    if (const Outcome<> ended = co_await AppManager::Instance()->Rewards()->EndOfRewards(std::move(data)).Settled();
        !ended)
        log::Error("The reward page could not end: {}", ended.Error());
    // A failed grant comes here too, after its log line, so one failure doesn't hold up the pages
    // behind it.
    _openPage = nullptr;
    StartNextReward();
}

RewardContents RewardScreenManager::FillRewardsList(const RewardScreenData& data) const
{
    using enum EnumManager::RewardType;
    RewardContents contents;
    // Resources keep this order, and a count of zero is left out: 3 seeds and 0 tickets give one
    // entry.
    for (const RewardType type : {seeds, tickets, orbRare, orbCommune, xp, xpCenter})
        if (const int count = data.Count(type); count > 0)
            contents.resources.push_back({GetResourceSprite(type), type, count});

    for (const RewardType type : {props, fakeProps})
        std::ranges::copy(data.Ids(type), std::back_inserter(contents.propIds));

    for (const std::string& name : data.Ids(feature))
    {
        const FeatureType type = GetFeatureTypeByName(name);
        contents.features.push_back({GetTutorialFeatureSprite(type), type, name});
    }
    return contents;
}

// An unknown name gives NONE, and FillRewardsList still lists it under that type. The map's keys
// view string literals, so they stay valid for the whole run.
FeatureType RewardScreenManager::GetFeatureTypeByName(std::string_view name)
{
    using enum FeatureType;
    static const std::map<std::string_view, FeatureType> types = {{"missions", MISSIONS},
                                                                  {"dealer_seeds", DEALER_SEED},
                                                                  {"dealer_tickets", DEALER_TICKETS},
                                                                  {"solo_objective", SOLO_OBJECTIVE},
                                                                  {"unlock_orbs", UNLOCK_ORBS},
                                                                  {"avatar", AVATAR},
                                                                  {"lumo_center", LUMO_CENTER},
                                                                  {"connexion", CONNEXION}};
    return types.contains(name) ? types.at(name) : NONE;
}

SpritePtr RewardScreenManager::GetResourceSprite(RewardType rewardType) const
{
    if (rewardType == RewardType::xpCenter)
        if (SpritePtr center = SpriteOfOpenCenter())
            return center;
    return SpriteOf(_allResourceIconSettings, rewardType);
}

SpritePtr RewardScreenManager::GetTutorialFeatureSprite(FeatureType featureType) const
{
    return SpriteOf(_allTutorialFeaturesIconSettings, featureType);
}
} // namespace tov
