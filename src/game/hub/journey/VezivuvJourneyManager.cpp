/*
 * Keeps the player's current journey in step with the database. CheckJourney tries the id stored
 * in the player's record and otherwise joins a new journey; both ways go through
 * InitializeJourneyWithID, which loads the journey, makes it current and listens to its group.
 * Changes by the group are raised as an event and not applied to the journey here, while the
 * player's own progress is changed in memory first and then written.
 */
#include "game/hub/journey/VezivuvJourneyManager.h"

#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/hub/VezivuvManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// The iteration's node holds the date, shared by its groups, and one child for each group.
backend::Reference IterationOf(const JourneyId& id)
{
    return CloudDatabase::Child(DatabaseNode::Challenges, "entries/" + id.iteration);
}

backend::Reference GroupOf(const JourneyId& id)
{
    return IterationOf(id).Child(id.group);
}
} // namespace

Task<> VezivuvJourneyManager::CheckJourney()
{
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, StoredIdPath);
    const std::optional<JourneyId> id = JourneyId::Parse(stored.GetValue().AsText());
    // The load is tried only with a well-formed id; a missing id and a journey without the player
    // both lead to a join.
    if (!id || !co_await InitializeJourneyWithID(*id))
        co_await JoinNewJourney();
}

Task<> VezivuvJourneyManager::JoinNewJourney()
{
    for (int join = 0; join < MaxJoins; ++join)
    {
        const std::optional<JourneyId> id = co_await RequestJourney();
        if (!id)
            co_return;
        // Stored before the journey is loaded, so that a later CheckJourney finds this id even if
        // the load is cut short.
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, StoredIdPath, id->Text());
        co_await VezivuvManager::Instance()->ClearPendingReward(VezivuvRewardType::Flags);
        if (co_await InitializeJourneyWithID(*id))
        {
            log::Info("Vezivuv_JourneyManager : JoinNewJourney {}", id->Text());
            co_return;
        }
    }
    log::Error("Vezivuv_JourneyManager : the player is in no journey after {} joins", MaxJoins);
    Unsubscribe();
    _currentJourney = nullptr;
}

// A failed call and a reply that is no journey id end alike: both are logged and yield nothing.
Task<std::optional<JourneyId>> VezivuvJourneyManager::RequestJourney()
{
    const backend::Arguments arguments{{"userId", PlayerManager::playerKeyId()},
                                       {"qvy", CloudDatabase::EnvironmentDBPath}};
    const backend::Response reply = co_await Backend().GetFunctions().Call("gamemap-RequestChallenge_1_5", arguments);
    const std::optional<JourneyId> id = reply.Ok() ? JourneyId::Parse(reply.body) : std::nullopt;
    if (!id)
        log::Error("Vezivuv_JourneyManager : no journey was given ({}): {}", reply.status, reply.body);
    co_return id;
}

// The id is taken by value because it is still needed after the awaits. The current journey and
// its listener are replaced only once both reads are in and the player is found, so a false result
// leaves them as they were.
Task<bool> VezivuvJourneyManager::InitializeJourneyWithID(JourneyId id)
{
    log::Info("Vezivuv_JourneyManager : InitializeJourneyWithID {}", id.Text());
    const Snapshot date = co_await IterationOf(id).Child("date").Get();
    const Snapshot participants = co_await GroupOf(id).Child("participants").Get();
    const auto journey =
        VezivuvJourney::Read(id, participants.GetValue(), date.GetValue(), PlayerManager::playerKeyId());
    if (!journey)
    {
        log::Info("Vezivuv_JourneyManager : journey not found!");
        co_return false;
    }
    // The claimed mark is not among the data that Read loads, so a reload of the same journey has
    // to carry it over.
    if (_currentJourney && _currentJourney->Id.Text() == id.Text())
        journey->IsRankRewardClaimed = _currentJourney->IsRankRewardClaimed;
    _currentJourney = journey;
    Subscribe(id);
    co_return true;
}

void VezivuvJourneyManager::Subscribe(const JourneyId& id)
{
    // Loading the same journey again also comes here; without this, the handlers of the earlier
    // call would stay registered.
    Unsubscribe();
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Add(*this, &VezivuvJourneyManager::Unsubscribe);
    _groupListener = GroupOf(id).OnChildChanged(*this, &VezivuvJourneyManager::HandleJourneyChildChanged);
}

void VezivuvJourneyManager::Unsubscribe()
{
    _groupListener.Remove();
    AppManager::Instance()->AuthManager()->OnInstantBeforeDeleteUser.Remove(*this);
}

void VezivuvJourneyManager::HandleJourneyChildChanged(const Snapshot& child)
{
    // The listener covers the whole group, so changes to its other children are passed over.
    if (child.Key() == "participants")
        OnParticipantUpdated.Raise(child.GetValue());
}

// Not a coroutine: the listener and the journey are dropped during the call itself, and the
// returned task covers just the write to the player's record.
Task<> VezivuvJourneyManager::JourneyEnded()
{
    Unsubscribe();
    _currentJourney = nullptr;
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, StoredIdPath, nullptr);
}

// Needs a current journey; the caller checks for one.
backend::Reference VezivuvJourneyManager::OwnRecord() const
{
    return GroupOf(_currentJourney->Id).Child("participants").Child(PlayerManager::playerKeyId());
}

Task<> VezivuvJourneyManager::SaveFlagsAndStep(int additionalFlags, int additionalStep)
{
    if (!_currentJourney)
        co_return;
    VezivuvJourneyParticipant& player = _currentJourney->GetMyParticipant();
    player.Flags += additionalFlags;
    player.CurrentStep += additionalStep;
    // Totals are written, not the differences. From 2 flags at step 7, a call with -2 and 1 stores
    // 0 flags and step 8 in one update.
    const Value::Map progress{{"flags", player.Flags}, {"currentStep", player.CurrentStep}};
    co_await CloudDatabase::UpdateChildrenAsync(OwnRecord(), progress);
}

std::string VezivuvJourneyManager::UseCheckPoint(int checkPointId)
{
    if (!_currentJourney)
        return {};
    // Marks the chest in memory only. The key at the end of the returned path is the step, which
    // VezivuvJourneyParticipant::Read parses back into the set.
    _currentJourney->GetMyParticipant().UsedCheckPoints.insert(checkPointId);
    const JourneyId& id = _currentJourney->Id;
    return fmt::format("Challenges/entries/{}/{}/participants/{}/usedCheckPoints/{}", id.iteration, id.group,
                       PlayerManager::playerKeyId(), checkPointId);
}
} // namespace tov
