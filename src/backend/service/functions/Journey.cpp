/*
 * Places players in groups within timed iterations and keeps the copies of their name and avatar
 * there current. A note holds the running iteration and the group being filled, each participant's
 * record lies below its iteration and group, and the memberships tell which group a player got.
 * JoinJourney writes all of these in one commit. RefreshParticipant and JourneyPlaces start from
 * the memberships, so they need not search the groups.
 */
#include "backend/service/functions/Journey.h"

namespace tov::backend
{

namespace
{

Path Iteration(const Environment& environment, std::string_view iteration)
{
    return environment.Root() / "Challenges" / "entries" / iteration;
}

Path Participants(const Environment& environment, std::string_view iteration, std::string_view group)
{
    return Iteration(environment, iteration) / group / "participants";
}

// Holds, by user id, each player's group in each iteration. A player's own "challenge/id" would not do: the client
// writes it, and only after joining.
Path Memberships(const Environment& environment)
{
    return environment.Notes() / "journeyMembers";
}

// The running iteration, and the first of its groups that may have room.
struct Enrolment
{
    int64_t iteration = 0;
    int64_t group = 1;

    std::string IterationKey() const { return std::to_string(iteration); }
    std::string GroupKey() const { return "g" + std::to_string(group); }
};

// Keeps the noted enrolment while its end lies ahead, and otherwise moves to group 1 of the next
// iteration. The new dates are only queued, so they are committed together with the first
// participant. If iteration 4 ends at second 1000, a call at 1000 opens iteration 5, which with a
// length of 600 ends at 1600.
Enrolment OpenEnrolment(const Environment& environment, const Value& noted, Changes& changes)
{
    Transaction& world = environment.World();
    // The dates are in seconds, the world's clock in milliseconds.
    const int64_t now = world.Now() / 1000;
    Enrolment enrolment{noted["iteration"].AsInt64(), noted["group"].AsInt64()};
    // Evaluated at each use, because the iteration changes between the two.
    const auto dates = [&] { return Iteration(environment, enrolment.IterationKey()) / "date"; };
    if (!noted.IsNull() && now < world.Read(dates() / "end").AsInt64())
        return enrolment;

    enrolment = {enrolment.iteration + 1, 1};
    const int64_t end = now + environment.PositiveSetting("Journey/Seconds");
    changes.push_back({dates(), Value::Map{{"start", now}, {"end", end}}});
    return enrolment;
}

} // namespace

std::string JoinJourney(const Call& call)
{
    const std::string& uid = call.OwnId();
    const Environment environment = call.GetEnvironment();
    const Path note = environment.Notes() / "journey";
    Changes changes;
    Enrolment enrolment = OpenEnrolment(environment, call.world.Read(note), changes);
    const std::string iteration = enrolment.IterationKey();

    const Path membership = Memberships(environment) / uid / iteration;
    const Value joined = call.world.Read(membership);
    // A membership alone does not count: a player whose participant record is gone is placed
    // again.
    if (!joined.IsNull() && call.world.HasChildren(Participants(environment, iteration, joined.AsText()) / uid))
        return iteration + "_" + joined.AsText();

    const auto groupSize = static_cast<size_t>(environment.PositiveSetting("Journey/GroupSize"));
    // A group is full when asking for groupSize keys yields that many. The search starts at the
    // noted group and never goes back, so places freed in earlier groups stay empty. With the note
    // at 1 and g1 and g2 full, it stops at g3.
    while (call.world.Keys(Participants(environment, iteration, enrolment.GroupKey()), groupSize).size() == groupSize)
        ++enrolment.group;

    const Value participant = Value::Map{
        {"pseudo", environment.NameOf(uid)}, {"avatar", environment.AvatarOf(uid)}, {"flags", 0}, {"currentStep", 0}};
    changes.push_back({Participants(environment, iteration, enrolment.GroupKey()) / uid, participant});
    changes.push_back({membership, enrolment.GroupKey()});
    changes.push_back({note, Value::Map{{"iteration", enrolment.iteration}, {"group", enrolment.group}}});
    call.world.Write(std::move(changes));
    return iteration + "_" + enrolment.GroupKey();
}

// Picks changes to a whole player record, at depth 3, or to the name or avatarIndex directly below
// it. A player changed twice is listed twice.
std::vector<Path> PlayersWithNewLooks(const Changes& changes)
{
    std::vector<Path> players;
    for (const Change& change : changes)
    {
        const size_t depth = change.path.Depth();
        const std::string_view key = change.path.Key();
        const bool mayBeLooks = depth == 3 || (depth == 4 && (key == "name" || key == "avatarIndex"));
        if (mayBeLooks && change.path.Prefix(2).Key() == "Players")
            players.push_back(change.path.Prefix(3));
    }
    return players;
}

void RefreshParticipant(const Environment& environment, std::string_view uid)
{
    Transaction& world = environment.World();
    const Value groups = world.Read(Memberships(environment) / uid);
    if (groups.Children().empty())
        return;
    const auto& [iteration, group] = *groups.Children().rbegin();
    const Path participant = Participants(environment, iteration, group.AsText()) / uid;
    // Without this check the write would create a partial record for a player who has no place
    // there any more.
    if (world.HasChildren(participant))
        world.Write(
            {{participant / "pseudo", environment.NameOf(uid)}, {participant / "avatar", environment.AvatarOf(uid)}});
}

// The places are derived from the memberships, so this must be called before those are deleted.
std::vector<Path> JourneyPlaces(const Environment& environment, std::string_view uid)
{
    std::vector<Path> places = {Memberships(environment)};
    const Value groups = environment.World().Read(Memberships(environment) / uid);
    for (const auto& [iteration, group] : groups.Children())
        places.push_back(Participants(environment, iteration, group.AsText()));
    return places;
}

} // namespace tov::backend
