/*
 * Copies a zone's counters from the cloud into its fields and the DB, and shows its content or its
 * marker by the stored state. Initialize registers the listeners, so the zone's type and required
 * xp must be set before it. The state itself is followed only once the player's progression
 * reaches that xp.
 */
#include "game/island/zones/Zone.h"

#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
Task<> Zone::Initialize()
{
    DB::Init("Zone");
    CloudDatabase::Child(DatabaseNode::Player, "progression").OnValue(WhileEnabled(), *this, &Zone::SetProgression);
    Mirror(CloudDatabase::Child(Record(), "currentCount"), _currentCount);
    Mirror(CloudDatabase::Child(Record(), "donation"), _refDonation);
    Mirror(CloudDatabase::Child(Record(), "step"), RemoteStep);
    Mirror(CloudDatabase::Child(DatabaseNode::Environment, "Communaute/" + _zoneType + "/seeds"), _communityDonation);

    const Snapshot stored = co_await CloudDatabase::GetValueAsync(Record());
    // A record without a state counts as new and is given zeros, which make the state 0 and so
    // show the marker.
    if (!stored.HasChild("state"))
        co_await CloudDatabase::UpdateChildrenAsync(Record(),
                                                    {{"state", 0}, {"currentCount", 0}, {"donation", 0}, {"step", 0}});
}

backend::Reference Zone::Record() const
{
    return CloudDatabase::Child(DatabaseNode::Player, "/zones/" + _zoneType);
}

void Zone::Mirror(const backend::Reference& node, int& field)
{
    // The listener keeps a reference to the field and writes to it long after this call, so the
    // field must live as long as the zone, as its members do.
    node.OnValue(WhileEnabled(), *this, [&field](const Snapshot& stored) {
        field = stored.GetValue().AsInt();
        DB::BDD(stored.Key(), field);
    });
}

void Zone::SetProgression(const Snapshot& xp)
{
    const int progression = xp.GetValue().AsInt();
    DB::BDD(xp.Key(), progression);
    if (progression < _levelApparition)
    {
        _content->SetActive(false);
        // Too little xp hides both, whatever the state.
        _marker->SetActive(false);
    }
    else if (!std::exchange(_followsState, true))
        CloudDatabase::Child(Record(), "state").OnValue(WhileEnabled(), *this, &Zone::SetState);
}

void Zone::SetState(const Snapshot& state)
{
    _content->SetActive(state.GetValue().AsInt() == 1);
    _marker->SetActive(state.GetValue().AsInt() == 0);
}

int Zone::CurrentStep() const
{
    const int seedsPerStep = _totalSeedsToReach / 5;
    // A goal of 100 makes steps of 20, so 45 seeds are step 2. The result is not capped, and a
    // goal below 5 gives step 0 instead of a division by zero.
    return seedsPerStep == 0 ? 0 : _currentCount / seedsPerStep;
}

void Zone::OnDisable()
{
    // The state listener was registered for the time the zone is enabled, so the next sufficient
    // progression has to register it again.
    _followsState = false;
}
} // namespace tov
