/*
 * Loads the level costs and real-world counters, then keeps two lists of buildings: those on
 * record, and those that are full. AddImpact and RequestOrb both lead to
 * CheckToAddFullLevelImpact, which moves a building out of the uncompleted ones and may raise the
 * counters. Initialize should have finished before buildings are added, as a full one adds nothing
 * while its type's value is unknown. Ranks and top donors are fetched on request and passed on
 * through events.
 */
#include "game/impacts/buildings/Impacts_Manager.h"

#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/data/FTUE_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
using Cause = Impact::ImpactTypeEnum;

// Until the end of an account's first island start, full buildings have not been counted yet.
bool AreFullBuildingsCounted()
{
    return AppManager::Instance()->FTUE()->IsKeyExist("ImpactFullLevel_InitialStart");
}

bool Holds(const std::vector<Ref<Impact>>& list, const Ref<Impact>& impact)
{
    return std::ranges::find(list, impact) != list.end();
}

// The fields are filled by position, and three of them are plain strings, so this order must
// follow ImpactData. A name of "abeilles" gives "ui/abeilles", "impacts/disc_abeilles" and
// "impacts/land_abeilles".
Impacts_Manager::ImpactData Look(Cause type, kit::Tone tone)
{
    const std::string name = EnumName(type);
    return {type,
            tone,
            "ui/" + name,
            "impacts/disc_" + name,
            "impacts/land_" + name,
            kit::ShadesOf(tone).face,
            kit::ShadesOf(tone).lip};
}
} // namespace

std::string CauseText(Cause type, std::string_view what)
{
    return Translate(fmt::format("p_global_donation_{}_{}", EnumName(type), what));
}

const Impacts_Manager::ImpactData& Impacts_Manager::DataOf(Cause type)
{
    // Indexed by the enum's value, so the entries must stand in the enum's order. A value beyond
    // the fourth makes at() throw.
    static const std::array looks{Look(Cause::reforestation, kit::Tone::Green), Look(Cause::abeilles, kit::Tone::Gold),
                                  Look(Cause::dechets, kit::Tone::Blue), Look(Cause::animaux, kit::Tone::Orange)};
    return looks.at(static_cast<std::size_t>(type));
}

Task<> Impacts_Manager::Initialize()
{
    DB::Log("Impact starts");
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &Impacts_Manager::Unsubscribe);
    for (const Cause type : EnumValues<Cause>())
    {
        PlayerRealImpact[type] = CommunityRealImpact[type] = 0;
        // The listener keeps the community's total up to date, which is why UpdateRealImpactCount
        // changes just the player's total in memory.
        _realDonationListeners.push_back(
            CloudDatabase::Child(DatabaseNode::Communaute, "real_donations/" + EnumName(type))
                .OnValue(*this, [this, type](const Snapshot& total) {
                    CommunityRealImpact[type] = total.GetValue().AsInt();
                }));
    }

    for (const Snapshot& table :
         (co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Impacts_Levels")).Children())
    {
        // Starting from an empty table keeps a second run from doubling the costs. Levels are read
        // by name, so Level1 lands at index 0 and Level2 at index 1 whatever the order of the
        // children.
        std::vector<int>& costs = _objectifs[table.Key()] = {};
        for (std::size_t level = 1; level <= table.ChildCount(); ++level)
            costs.push_back(table.GetValue()[fmt::format("Level{}", level)].AsInt());
    }
    for (const Snapshot& input :
         (co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Impact_InputData")).Children())
        if (const auto type = Impact::TypeNamed(input.Key()); type && input.HasChild("level_max_real_impact_value"))
            ImpactMaxLevelValues[*type] = input.GetValue()["level_max_real_impact_value"].AsInt();
    // Without that key the player's totals stay at 0 here, and full buildings add their values as
    // they are loaded.
    if (AreFullBuildingsCounted())
        for (const Snapshot& count :
             (co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "real_donations/")).Children())
            if (const auto type = Impact::TypeNamed(count.Key()))
                PlayerRealImpact[*type] = count.GetValue().AsInt();

    // A game that stopped right after a gift may not have added it to the community's counter.
    PayWhatIsOwedToCommunity();
    DB::Log("Impact ends");
    // Set before the event, so that a handler asking IsInitDone gets true. The payment above is
    // not awaited and does not hold up the start.
    _isInitDone = true;
    OnInitializationDone.Raise();
}

// Both OnDisable and the deletion of a user come here. The list is emptied before the loop, so a
// second call finds no listener to remove again.
void Impacts_Manager::Unsubscribe()
{
    for (backend::Listener& listener : std::exchange(_realDonationListeners, {}))
        listener.Remove();
}

// Throws for a missing table as for an empty one, so the caller gets at least one cost. The
// reference points into _objectifs.
const std::vector<int>& Impacts_Manager::CostsOf(const std::string& collectableType) const
{
    const auto table = _objectifs.find(collectableType);
    if (table == _objectifs.end() || table->second.empty())
        throw std::runtime_error("Impacts_Levels has no table for " + collectableType);
    return table->second;
}

// Filters a copy: a building without a tile is left out of the result but stays in _impacts, and
// shows up again once it has one.
std::vector<Ref<Impact>> Impacts_Manager::Impacts() const
{
    std::vector<Ref<Impact>> impacts = _impacts;
    std::erase_if(impacts, [](const Ref<Impact>& impact) { return !impact || !impact->DynTile; });
    return impacts;
}

std::vector<Ref<Impact>> Impacts_Manager::UncompletedImpacts() const
{
    std::vector<Ref<Impact>> impacts = Impacts();
    std::erase_if(impacts, [this](const Ref<Impact>& impact) { return Holds(_fullLevelImpacts, impact); });
    return impacts;
}

void Impacts_Manager::AddImpact(Impact& impact)
{
    if (Holds(_impacts, impact))
        return;
    _impacts.emplace_back(impact);
    // Comes before the events, so that their handlers find a full building already gone from
    // UncompletedImpacts.
    CheckToAddFullLevelImpact(impact, true);
    if (!impact.IsFullLevel())
        App_Broadcast::Broadcast(BroadcastType::onImpactAdded);
    OnImpactListUpdated.Raise();
}

// Taken by value, so the reference survives the first erase and can serve for the second. The
// real-world counters keep what a full building has added.
void Impacts_Manager::RemoveImpact(Ref<Impact> impact)
{
    if (!impact || std::erase(_impacts, impact) == 0)
        return;
    DB::Log("REMOVE IMPACT");
    if (std::erase(_fullLevelImpacts, impact) > 0)
        DB::Log("IMPACT FULL LEVEL REMOVED");
    OnImpactListUpdated.Raise();
}

void Impacts_Manager::CheckToAddFullLevelImpact(Impact& impact, bool startLoad)
{
    if (!impact.IsFullLevel() || Holds(_fullLevelImpacts, impact))
        return;
    DB::Log("IMPACT FULL LEVEL ADDED : " + impact.TypeName());
    _fullLevelImpacts.emplace_back(impact);
    // A full building met while loading is already in the stored counter once the first start is
    // over. With a value of 10 and a counter at 20, completing it now gives 30; at the next start
    // it is listed again and the counter stays at 30.
    if (ImpactMaxLevelValues.contains(impact.ImpactType) && !(startLoad && AreFullBuildingsCounted()))
        UpdateRealImpactCount(ImpactMaxLevelValues[impact.ImpactType], impact.ImpactType);
}

Task<> Impacts_Manager::UpdateRealImpactCount(int addValue, Cause type)
{
    const std::string path = "real_donations/" + EnumName(type);
    co_await CloudDatabase::TransactionAsync(DatabaseNode::Player, path, addValue);
    co_await CloudDatabase::TransactionAsync(DatabaseNode::Communaute, path, addValue);
    // Reached after both transactions; if either throws, the total in memory and the event are
    // left out.
    PlayerRealImpact[type] += addValue;
    OnFullLevelImpactCountUpdated.Raise(type);
}

// A failed call or a reply that is not a number leaves the last known rank in place and raises
// nothing.
Task<> Impacts_Manager::SetScoreAndGetPlayerRank(int score, std::string impactId)
{
    const Ref<PlayerManager> player = PlayerManager::Instance();
    const backend::Response reply = co_await Backend().GetFunctions().Call(
        "rank-Donation_SetScoreAndGetRank", {{"userId", PlayerManager::playerKeyId()},
                                             {"qvy", CloudDatabase::EnvironmentDBPath},
                                             {"score", std::to_string(score)},
                                             {"impact", impactId},
                                             {"name", player->Name},
                                             {"avatarIndex", std::to_string(player->CharacterIndex)}});
    if (!reply.Ok())
        log::Error("SetScoreAndGetPlayerRank Error: {}", reply.body);
    else if (const auto rank = text::ParseInt(reply.body))
        OnPlayerRankUpdated.Raise(ImpactRank[impactId] = *rank);
}

Task<> Impacts_Manager::GetTopGlobalPlayers(std::string impactId)
{
    const int read = ++_topReadCount;
    const Snapshot top = co_await CloudDatabase::Child(DatabaseNode::Communaute, "/Leaderboard/Donations/" + impactId)
                             .OrderBy("score")
                             .Last(_globalPlayersCount)
                             .Get();
    // Rows come with the lowest score first, so of 50 rows the first gets rank 50 and the last
    // rank 1.
    int rank = static_cast<int>(top.ChildCount());
    DB::Log(fmt::format("PLAYERS COUNT IN IMPACT {}{}", impactId, rank));
    for (const Snapshot& row : top.Children())
    {
        // Tested on each row because the await below lets other calls in: if read 1 waits there
        // while a second call raises the count to 2, read 1 stops here.
        if (read != _topReadCount)
            co_return;
        CreatePlayerSnapshot(row, rank--);
        if (row.Key() == PlayerManager::playerKeyId())
            co_await SetScoreAndGetPlayerRank(row.GetValue()["score"].AsInt(), impactId);
    }
}

void Impacts_Manager::CreatePlayerSnapshot(const Snapshot& row, int rank)
{
    const Value& record = row.GetValue();
    if (!record.Has("score"))
        return log::Error("Data doesn't exist in this player's data");
    // A player already listed keeps the old slot, so the list must be emptied before a new read
    // can show changed ranks.
    if (std::ranges::find(PlayerRankSlotList, row.Key(), &RankSlot::Id) != PlayerRankSlotList.end())
        return;
    RankSlot slot;
    slot.Id = row.Key();
    slot.IsPlayer = row.Key() == PlayerManager::playerKeyId();
    slot.Name = record["name"].AsText();
    slot.Rank = rank;
    slot.Score = record["score"].AsInt();
    slot.AvatarIndex = record["avatarIndex"].AsInt();
    PlayerRankSlotList.push_back(slot);
    OnPlayerRankSlotInvoke.Raise(slot);
}
} // namespace tov
