/*
 * Works out the current rung of each ladder from two numbers, the real-world count and the stored
 * count of opened chests, and lets one chest at a time be claimed. Initialize loads the rungs,
 * then refreshes every pair of kind and cause. Claim shuts all the chests and hands the reward to
 * the reward pages, whose callback refreshes the cause, lets chests answer again and raises
 * OnLaddersChanged for the cards.
 */
#include "game/impacts/objectives/Objectives_Manager.h"

#include "game/app/startup/AppManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
using Cause = Impact::ImpactTypeEnum;

std::string ChestCountPath(ObjectiveType kind, Cause type)
{
    // For example "Objectives/Solo/reforestation". Claim marks the same path that RefreshObjectifs
    // reads.
    return fmt::format("Objectives/{}/{}", Objectives_Creator::KeyOf(kind), EnumName(type));
}

template <class T>
T ValueFor(const std::map<Cause, T>& values, Cause type)
{
    // A cause without an entry gives 0 for a count and null for a rung, and the lookup adds
    // nothing to the map.
    const auto found = values.find(type);
    return found == values.end() ? T{} : found->second;
}
} // namespace

int Objectives_Manager::CountOf(ObjectiveType kind, Cause type)
{
    const Impacts_Manager& impacts = *Impacts_Manager::Instance();
    return ValueFor(kind == ObjectiveType::solo ? impacts.PlayerRealImpact : impacts.CommunityRealImpact, type);
}

Task<> Objectives_Manager::Initialize()
{
    BecomeInstance();
    // Must be done before the refreshes, which look for their rungs in the creator's ladders.
    co_await _creator->Initialize();
    // All eight reads at once: the island waits for them.
    std::vector<Task<>> refreshes;
    for (const ObjectiveType kind : EnumValues<ObjectiveType>())
        for (const Cause type : EnumValues<Cause>())
            refreshes.push_back(RefreshObjectifs(kind, type));
    co_await WhenAll(std::move(refreshes));

    Impacts_Manager& impacts = *Impacts_Manager::Instance();
    impacts.OnFullLevelImpactCountUpdated.Add(*this, &Objectives_Manager::ChangeSelectedImpact);
    impacts.OnSelectedImpactChanged.Add(*this, &Objectives_Manager::ChangeSelectedImpact);
    OnLaddersChanged.Raise();
    DB::Init("Objectifs ends");
}

Task<> Objectives_Manager::RefreshObjectifs(ObjectiveType kind, Cause type)
{
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, ChestCountPath(kind, type));
    const bool isSolo = kind == ObjectiveType::solo;
    const int opened = stored.GetValue().AsInt();
    (isSolo ? SoloObjectifsCollected : CommuObjectifsCollected)[type] = opened;

    const std::vector<ObjectivePtr> ladder = _creator->Ladder(kind, type);
    // The count of chests is kept, but no current rung is set, so CurrentRung stays null for this
    // ladder. The other ladders go on loading.
    if (ladder.empty())
    {
        log::Error("There are no objectives at {}", ChestCountPath(kind, type));
        co_return;
    }
    // The first rung with an Index above the opened count: 2 opened chests give rung 3. With 5
    // opened on a ladder of 5 there is none, and the last rung stays current.
    const auto next = std::ranges::upper_bound(ladder, opened, {}, &Objectives_Objective::Index);
    const ObjectivePtr current = next == ladder.end() ? ladder.back() : *next;
    (isSolo ? CurrentSoloObjectifs : CurrentCommuObjectifs)[type] = current;
    (isSolo ? LastSoloObjectifs : LastCommuObjectifs)[type] = RungBelow(*current);
    // On a finished ladder the last chest is already opened, so the event stays silent there.
    if (!IsOpened(*current) && CountOf(kind, type) >= current->ObjectifTotal)
        OnObjectifCompleted.Raise();
}

ObjectivePtr Objectives_Manager::CurrentRung(ObjectiveType kind, Cause type) const
{
    return ValueFor(kind == ObjectiveType::solo ? CurrentSoloObjectifs : CurrentCommuObjectifs, type);
}

ObjectivePtr Objectives_Manager::RungBelow(const Objectives_Objective& rung) const
{
    const std::vector<ObjectivePtr> ladder = _creator->Ladder(rung.Type, rung.ImpactType);
    // Found by Index, not by position: a first rung looks for 0 and gets null, and so does a rung
    // above a gap.
    const auto below = std::ranges::find(ladder, rung.Index - 1, &Objectives_Objective::Index);
    return below == ladder.end() ? nullptr : *below;
}

int Objectives_Manager::OpenedChests(ObjectiveType kind, Cause type) const
{
    return ValueFor(kind == ObjectiveType::solo ? SoloObjectifsCollected : CommuObjectifsCollected, type);
}

float Objectives_Manager::ProgressOf(const Objectives_Objective& rung) const
{
    const ObjectivePtr below = RungBelow(rung);
    const int start = below ? below->ObjectifTotal : 0;
    const int count = CountOf(rung.Type, rung.ImpactType);
    // Tested first, so the division below is reached only with start < count < total and its
    // divisor is above zero. From 50 to 100, a count of 75 gives 0.5.
    if (count >= rung.ObjectifTotal)
        return 1;
    return count <= start ? 0 : static_cast<float>(count - start) / static_cast<float>(rung.ObjectifTotal - start);
}

bool Objectives_Manager::IsOpened(const Objectives_Objective& rung) const
{
    return rung.Index <= OpenedChests(rung.Type, rung.ImpactType);
}

bool Objectives_Manager::CanClaim(const Objectives_Objective& rung) const
{
    // With 2 chests opened only rung 3 passes, even if the count already reaches rung 4.
    return !_isClaiming && rung.Index - 1 == OpenedChests(rung.Type, rung.ImpactType) &&
           CountOf(rung.Type, rung.ImpactType) >= rung.ObjectifTotal;
}

void Objectives_Manager::Claim(const Objectives_Objective& rung)
{
    // Set before the event, so that the cards redraw with their buttons off.
    _isClaiming = true;
    OnLaddersChanged.Raise();
    // The chest is counted opened in the write that grants it. After a failure the chests stay shut until the island
    // is loaded again, so none pays twice meanwhile.
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Callback =
             Bind<>(*this, [this, impact = rung.ImpactType, kind = rung.Type] { ObjectifCompleted(impact, kind); }),
         .Rewards = {{"xp", rung.XP},
                     {"orbRare", rung.OrbRare},
                     {"orbCommune", rung.OrbCommon},
                     {"props", rung.Props},
                     {"seeds", rung.Seeds},
                     {"tickets", rung.Tickets}},
         .Mark = {{Missions_Rewards::InPlayerRecord(ChestCountPath(rung.Type, rung.ImpactType)), rung.Index}}});
}

Task<> Objectives_Manager::ObjectifCompleted(Cause impactType, ObjectiveType objectifType)
{
    // The new count of chests has to be read before _isClaiming falls; with the old one, CanClaim
    // would accept the same rung again.
    for (const ObjectiveType kind : EnumValues<ObjectiveType>())
        co_await RefreshObjectifs(kind, impactType);
    _isClaiming = false;
    OnLaddersChanged.Raise();
    LogAnalytics("ObjectiveCompleted", {{AnalyticsParameters::Type, EnumName(impactType)},
                                        {AnalyticsParameters::Mode, EnumName(objectifType)}});
}
} // namespace tov
