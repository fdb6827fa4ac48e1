/*
 * Creates and deletes players and logins, and lets a new account on a device inherit the record of
 * an anonymous login deleted there. The parts are linked by two stored values: the device record,
 * which names a user id, and the orphan mark, which DeleteUser leaves for a deleted anonymous
 * login that still has a player. A later CreatePlayer with a "udid" finds both, moves the old
 * player over, and only then fills gaps from the start record. DeletePlayer and the move share one
 * list of places outside the player's record, so a new kind of per-player node must be added there
 * to be covered by both.
 */
#include "backend/service/functions/Players.h"

#include "backend/service/Holdings.h"
#include "backend/service/Names.h"
#include "backend/service/accounts/Account.h"
#include "backend/service/functions/Journey.h"
#include "backend/service/functions/Leaderboards.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

constexpr const char* Done = "ok";

// Marks a deleted anonymous login, whose record the next account on its device may take over.
Path OrphanMark(const Environment& environment, std::string_view uid)
{
    return environment.Notes() / "orphans" / uid;
}

// The parents of all nodes outside its own record that are kept under a player's user id.
std::vector<Path> PlacesOf(const Environment& environment, std::string_view uid)
{
    std::vector<Path> places = AllLeaderboards(environment);
    places.push_back(environment.Community() / "PlayersName");
    std::ranges::copy(JourneyPlaces(environment, uid), std::back_inserter(places));
    const Path codes = environment.Community() / "GiftCodes";
    // One place for each gift code, so the cost grows with the number of codes.
    for (const std::string& code : environment.World().Keys(codes))
        places.push_back(codes / code / "RedeemedPlayers");
    return places;
}

std::string UidOnDevice(const Environment& environment, const std::string& device)
{
    if (!Path::IsValidKey(device))
        return "";
    return environment.World().Read(environment.DeviceRecord(device) / "uid").AsText();
}

// Gathers the whole move as changes and applies them together at the end. Holdings are the
// exception: they are erased for the old id and not carried over.
void MovePlayer(const Environment& environment, const std::string& from, const std::string& to)
{
    Transaction& world = environment.World();
    Changes changes;
    // A source that is null adds no change, so it cannot erase what the target already holds.
    const auto move = [&](const Path& source, const Path& target) {
        if (Value value = world.Read(source); !value.IsNull())
            changes.insert(changes.end(), {{source, Value()}, {target, std::move(value)}});
    };
    // Child by child, since the new account may already have written a little, such as the time.
    for (const std::string& key : world.Keys(environment.Player(from)))
        move(environment.Player(from) / key, environment.Player(to) / key);
    for (const Path& place : PlacesOf(environment, from))
        move(place / from, place / to);
    for (const Path& place : HoldingsPlaces(environment))
        changes.push_back({place / from, Value()});
    // The mark is used up with the move, so the same record cannot be taken over twice.
    changes.push_back({OrphanMark(environment, from), Value()});
    world.Apply(std::move(changes));
}

// For example, if the device names A, A is marked as an orphan and caller B has no level, A's
// player moves to B. If B already has a level, B keeps its own record and A's stays where it is.
void TakeOverDevice(const Call& call, const Environment& environment)
{
    const std::string& uid = call.caller.uid;
    // Read before the device record is rewritten below, which would lose the previous id.
    const std::string previous = UidOnDevice(environment, call.caller.device);
    const bool orphaned = Path::IsValidKey(previous) && !call.world.Read(OrphanMark(environment, previous)).IsNull();
    const bool moves = orphaned && previous != uid && call.world.Read(environment.Player(uid) / "level").IsNull();
    // A device record only ever names an anonymous account: any other would be replaced at its next sign-out.
    const std::optional<Account> account = Account::Find(call.world, uid);
    const bool names = account && account->user.anonymous;
    if (names)
        AdmitDevice(environment, uid, call.caller.device, call.options.devicesPerAccount);
    if (moves)
        MovePlayer(environment, previous, uid);

    // When a account that is not anonymous took the player over, the device record still names the
    // emptied id, so it is cleared.
    if (names)
        call.world.Write(environment.DeviceRecord(call.caller.device) / "uid", uid);
    else if (moves)
        call.world.Write(environment.DeviceRecord(call.caller.device), Value());
}

} // namespace

std::string CreatePlayer(const Call& call)
{
    const std::string& uid = call.OwnId("id");
    const Environment environment = call.GetEnvironment();
    Value start = call.world.Read(environment.Settings() / "StartRecords" / call.Key("playerType"));
    if (!start.IsMap())
        throw Error(ErrorCode::Invalid, "\"playerType\" is unknown.");
    if (call.query.contains("environment") &&
        !call.world.HasChildren(environment.Root() / "Data" / call.Key("appVersion") / call.Key("environment")))
        throw Error(ErrorCode::Invalid, "There is no game data for this \"appVersion\" and \"environment\".");
    if (call.query.contains("udid"))
    {
        // Without this check, a caller could claim the orphaned player of another device.
        if (call.Key("udid") != call.caller.device)
            throw Error(ErrorCode::Denied, "\"udid\" is not the caller's device.");
        TakeOverDevice(call, environment);
    }

    // Read after the takeover, so that what was moved counts as present and the start record fills
    // only the rest.
    const Value record = call.world.Read(environment.Player(uid));
    // A tile that is missing from a map was removed by the player.
    if (!record["maps"].IsNull())
        Place(start, Path() / "maps", Value());
    Changes changes;
    FillMissing(changes, environment.Player(uid), record, start);
    call.world.Apply(std::move(changes));
    return Done;
}

std::string DeletePlayer(const Call& call)
{
    const std::string& uid = call.OwnId("uid");
    const Environment environment = call.GetEnvironment("dataBasePath");
    Changes changes = {{environment.Player(uid), Value()}};
    for (const Path& place : PlacesOf(environment, uid))
        changes.push_back({place / uid, Value()});
    for (const Path& place : HoldingsPlaces(environment))
        changes.push_back({place / uid, Value()});
    call.world.Apply(std::move(changes));
    return Done;
}

std::string DeleteUser(const Call& call)
{
    const std::string& uid = call.Key("uid");
    std::vector<Environment> environments;
    for (const std::string& name : call.environments)
        environments.emplace_back(call.world, Path() / name);

    const std::optional<Account> account = Account::Find(call.world, uid);
    // One matching environment is enough, since the login is shared by them while device records
    // are kept in each.
    const bool onOwnDevice = std::ranges::any_of(environments, [&](const Environment& environment) {
        return UidOnDevice(environment, call.caller.device) == uid;
    });
    if (uid != call.caller.uid && !(onOwnDevice && (!account || account->user.anonymous)))
        throw Error(ErrorCode::Denied, "\"uid\" is neither the caller nor the anonymous account of its device.");
    // Deleting a login that is already gone succeeds, so a repeated call does no harm; it leaves
    // no new mark.
    if (!account)
        return Done;

    account->Delete(call.world);
    for (const Environment& environment : environments)
    {
        // Without a player there is nothing to take over, and the player of an account that is not
        // anonymous is never offered to the device's next account.
        if (account->user.anonymous && call.world.HasChildren(environment.Player(uid)))
            call.world.Write(OrphanMark(environment, uid), true);
    }
    return Done;
}

std::string CheckPseudo(const Call& call)
{
    CheckName(call.GetEnvironment(), call.Text("pseudo"));
    return Done;
}

} // namespace tov::backend
