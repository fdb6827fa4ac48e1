/*
 * Turns a session's request into reads or writes on a transaction, with replies and listener
 * changes put off until after the commit. Handle identifies the caller first, which may renew the
 * session's claims or end the session, then goes on to Read or Write. Two tables are shared
 * between calls: the kept standings, which the ledger's callbacks drop as accounts change, and the
 * sessions by user, which sign-ins fill and the rechecks prune. Ending a session marks it, drops
 * its listeners and tells its client, and Handle ignores whatever that session sends afterwards.
 */
#include "backend/service/Realtime.h"

#include "backend/service/Holdings.h"
#include "backend/service/accounts/Account.h"
#include "backend/service/functions/Journey.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

constexpr size_t MaxListeners = 4096;
// How many sessions a step of the round of checks takes: a fraction of a millisecond of the service's thread.
constexpr size_t SessionsPerStep = 32;
// The accounts whose standing is kept at most, beyond which all are read again.
constexpr size_t MaxStandings = 50'000;

// Identify throws this, while Lapse takes only its text as the reason for ending a session.
Error NoLongerValid()
{
    return Error(ErrorCode::Unauthenticated, "The token is no longer valid.");
}

constexpr std::string_view RightsChanged = "The rights of this sign-in have changed.";
constexpr std::string_view TooManySessions = "This account has too many connections open, and this was the oldest.";

Error Refusal(std::string_view verb, const Path& path)
{
    return Error(ErrorCode::Denied, "Permission denied: " + std::string(verb) + " /" + path.Text());
}

// A fault applies when it contains the path, or when it lies below and the written value holds
// something there. With a fault at a/b, writing {b: 1} to a fails, but writing {c: 1} to a goes
// through. Reads pass a null value, so a fault further down does not stop them.
void FailIfAskedTo(const std::vector<Path>& faults, const Path& path, const Value& written)
{
    const auto isHit = [&](const Path& fault) {
        return fault.Contains(path) || (path.Contains(fault) && !Find(written, fault.Below(path)).IsNull());
    };
    if (std::ranges::any_of(faults, isHit))
        throw Error(ErrorCode::Unavailable, "The operator has made /" + path.Text() + " fail.");
}

// The captured pointer keeps the session alive until the reply is delivered.
void Answer(Transaction& world, const SessionPtr& session, Reply reply)
{
    world.Afterwards([session, reply = std::move(reply)]() mutable { session->deliver(std::move(reply)); });
}

// Used for a first write and for a repeated one alike, so that both get the same reply. Only an
// Add carries a value, its sum.
Reply WriteAnswer(const Request& request, int64_t result)
{
    Reply reply;
    reply.id = request.id;
    if (request.operation == Operation::Add)
        reply.value = result;
    return reply;
}

} // namespace

Realtime::Realtime(const std::vector<std::string>& environments, const Tokens& tokens, Ledger& ledger,
                   const Faults& faults, const ServiceOptions& options)
    : _environments(environments), _tokens(tokens), _ledger(ledger), _listeners(ledger.listeners), _faults(faults),
      _quota(options), _sessionsPerAccount(static_cast<size_t>(options.sessionsPerAccount)),
      _devicesPerAccount(options.devicesPerAccount)
{
    _ledger.onChange = [this](const Changes& changes) { ForgetStandings(changes); };
    // What was read after a change that is now undone may be of no commit at all.
    _ledger.onAnyChange = [this] { _standings.clear(); };
}

Realtime::~Realtime()
{
    // Both callbacks capture `this`, and the ledger is merely referred to here, so it could
    // otherwise call into a destroyed object.
    _ledger.onChange = nullptr;
    _ledger.onAnyChange = nullptr;
}

std::optional<Account::Standing> Realtime::StandingOf(Transaction& world, const std::string& uid)
{
    if (const auto known = _standings.find(uid); known != _standings.end())
    {
        // As the read would, so that another server's change of the account meanwhile fails this commit.
        if (known->second.record)
            world.Guard(*known->second.record);
        return known->second.standing;
    }
    // An account without a standing is kept as such too, so asking for it again costs no second
    // read.
    const std::optional<Account::Standing> standing = Account::StandingOf(world, uid);
    if (_standings.size() >= MaxStandings)
        _standings.clear();
    std::optional<Path> record;
    // A uid that is no valid key cannot form a path, so there is then no record to guard.
    if (Path::IsValidKey(uid))
        record = Path::System() / "accounts" / uid;
    _standings.emplace(uid, KeptStanding{standing, std::move(record)});
    return standing;
}

void Realtime::ForgetStandings(const Changes& changes)
{
    static const Path accounts = Path::System() / "accounts";
    for (const Change& change : changes)
    {
        // A change at this level can touch any account, so single entries cannot be picked out.
        if (change.path.Contains(accounts))
            return _standings.clear();
        // The key just below accounts is the uid: a change at accounts/u1/x/y drops the entry of
        // u1.
        if (accounts.Contains(change.path))
            _standings.erase(std::string(change.path.Prefix(accounts.Depth() + 1).Key()));
    }
}

void Realtime::Handle(Transaction& world, const SessionPtr& session, const Request& request)
{
    // If request 7 was refused, 8 and 9 are dropped without an answer, while 7 itself still
    // passes, so that it is answered again should its batch run again.
    if (session->ended || request.id > session->refusedAt)
        return;
    if (request.malformed)
        throw *request.malformed;
    if (request.operation == Operation::Unlisten)
    {
        // Needs no valid token. It is put off as the adding is: removed at once, a listener whose
        // Listen still waits for the commit would be added afterwards and stay.
        world.Afterwards([this, session, id = request.listener] { _listeners.Remove(*session, id); });
        return Answer(world, session, {.id = request.id});
    }
    const Caller caller = Identify(world, session, request);
    if (request.Writes())
        Write(world, session, caller, request);
    else
        Read(world, session, caller, request);
}

Caller Realtime::Identify(Transaction& world, const SessionPtr& sessionPtr, const Request& request)
{
    Session& session = *sessionPtr;
    if (!request.token)
        return {"", session.hello.device};
    try
    {
        // Kept apart until all is checked, so that a batch that runs again finds the session as it was.
        Claims claims = session.claims;
        // An unchanged token is verified once and its claims reused until the moment they expire.
        if (request.token != session.token || claims.expiresAt <= world.Now())
            claims = _tokens.Verify(*request.token, TokenUse::Identity, world.Now());
        // A token outlives a password reset and the account's deletion, but does not stand for it then.
        const std::optional<Account::Standing> standing = StandingOf(world, claims.uid);
        if (!standing || standing->generation != claims.generation)
            throw NoLongerValid();
        // The listeners were allowed to another account, or to the editor right: each must be allowed to this one too.
        const bool losesRights =
            (session.signedIn && session.claims.uid != claims.uid) || (session.editor && !standing->editor);
        if (losesRights && !MayReadAllWatched(world, session, {claims.uid, session.hello.device}))
            throw End(session, RightsChanged);
        // Listeners still waiting for the commit are not among the paths just checked. Raising
        // this count makes Read's deferred step see that they were allowed under the former
        // rights.
        if (losesRights)
            ++session.rightsLost;
        // Compared before the claims are moved into the session, and acted on after, because
        // Remember files the session under the uid it then holds.
        const bool switched = session.claims.uid != claims.uid;
        session.claims = std::move(claims);
        session.token = request.token;
        if (switched)
            Remember(sessionPtr);
        session.editor = standing->editor;
        session.signedIn = true;
    }
    catch (const Error& error)
    {
        // The later requests are dropped, since the client signs in again and sends them anew; a store that failed
        // refused nothing, and the batch runs again.
        if (error.Code() != ErrorCode::Storage)
            session.refusedAt = request.id;
        throw;
    }
    return {session.claims.uid, session.hello.device};
}

// A session without listeners passes, as there is nothing it could lose.
bool Realtime::MayReadAllWatched(Transaction& world, const Session& session, const Caller& caller) const
{
    const std::vector<Path> watched = _listeners.PathsOf(session);
    return std::ranges::all_of(watched, [&](const Path& path) { return MayRead(world, caller, path); });
}

// Works at once rather than after the commit. The reply carries no request id, since it concerns
// the whole session. The error is returned so that Identify can throw it too; the other callers
// ignore it.
Error Realtime::End(Session& session, std::string_view reason) const
{
    const Error error(ErrorCode::Unauthenticated, std::string(reason));
    session.ended = true;
    _listeners.RemoveAll(session);
    session.deliver({.error = error});
    return error;
}

std::optional<std::string> Realtime::Lapse(Transaction& world, Session& session) const
{
    if (session.claims.expiresAt <= world.Now())
        return "The token has expired.";
    const std::optional<Account::Standing> standing = Account::StandingOf(world, session.claims.uid);
    if (!standing || standing->generation != session.claims.generation)
        return NoLongerValid().what();
    // The new right is stored and the former one compared in one go. If the right is unchanged,
    // the watched paths need no check; if it was lost or gained, each is checked under the new
    // standing.
    if (std::exchange(session.editor, standing->editor) == standing->editor ||
        MayReadAllWatched(world, session, {session.claims.uid, session.hello.device}))
        return std::nullopt;
    return std::string(RightsChanged);
}

void Realtime::Remember(const SessionPtr& session)
{
    const std::string& uid = session->claims.uid;
    SessionsOfUser& sessions = _sessionsByUser[uid];
    std::erase_if(sessions, [](const std::weak_ptr<Session>& known) { return known.expired(); });
    // A session that returns to an account it used before may still be in that account's list, and
    // must not be counted twice.
    if (std::ranges::none_of(sessions, [&](const std::weak_ptr<Session>& known) { return known.lock() == session; }))
        sessions.push_back(session);
    // So that one account cannot hold the server's connections, the oldest make room.
    const auto open = [&](const SessionPtr& known) { return known && !known->ended && known->claims.uid == uid; };
    auto count = static_cast<size_t>(
        std::ranges::count_if(sessions, [&](const std::weak_ptr<Session>& known) { return open(known.lock()); }));
    // New sessions go to the back, so the walk meets the oldest first. With a limit of 3 and 5
    // open, the first two open ones end. The session just signing in is passed over, even when it
    // stands at the front.
    for (auto known = sessions.begin(); known != sessions.end() && count > _sessionsPerAccount; ++known)
    {
        const SessionPtr older = known->lock();
        if (older == session || !open(older))
            continue;
        End(*older, TooManySessions);
        --count;
    }
}

void Realtime::Recheck(Transaction& world, const std::string& uid, SessionsOfUser& sessions)
{
    // True means forget the session. The list may end up empty, and the callers then erase the
    // user's entry, which they can do only after this returns, as `uid` may be that entry's key.
    std::erase_if(sessions, [&](const std::weak_ptr<Session>& known) {
        const SessionPtr session = known.lock();
        if (!session || session->ended || session->claims.uid != uid)
            return true;
        // One that has not listened yet is checked at its next request.
        if (!session->token || _listeners.CountOf(*session) == 0)
            return false;
        const std::optional<std::string> lapse = Lapse(world, *session);
        if (!lapse)
            return false;
        End(*session, *lapse);
        return true;
    });
}

void Realtime::Recheck(Transaction& world, const std::string& uid)
{
    const auto user = _sessionsByUser.find(uid);
    if (user == _sessionsByUser.end())
        return;
    Recheck(world, uid, user->second);
    if (user->second.empty())
        _sessionsByUser.erase(user);
}

std::optional<std::string> Realtime::RecheckAfter(Transaction& world, const std::string& after)
{
    size_t checked = 0;
    std::string last;
    // The search is by order, not by match, so a round goes on correctly even if the user `after`
    // has been erased since the last step.
    auto user = _sessionsByUser.upper_bound(after);
    while (user != _sessionsByUser.end() && checked < SessionsPerStep)
    {
        // Sessions are counted, but a user is never split: after 30, a user with 5 more is still
        // checked whole, which makes 35.
        checked += user->second.size();
        Recheck(world, user->first, user->second);
        // Copied before the entry, and its key with it, may be erased.
        last = user->first;
        user = user->second.empty() ? _sessionsByUser.erase(user) : std::next(user);
    }
    if (user == _sessionsByUser.end())
        return std::nullopt;
    return last;
}

void Realtime::RecheckAll(Transaction& world)
{
    // Each step yields a later id than it was given, so the loop comes to an end.
    for (std::optional<std::string> next = ""; next;)
        next = RecheckAfter(world, *next);
}

bool Realtime::IsInEnvironment(const Path& path) const
{
    const std::string_view text = path.Text();
    // Compares the first key of the path; a path without a slash is compared whole.
    return std::ranges::find(_environments, text.substr(0, text.find('/'))) != _environments.end();
}

void Realtime::Read(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request)
{
    // Rights come before the operator's faults, so a caller without them gets the refusal and does
    // not learn of a fault.
    if (!IsInEnvironment(request.path) || !MayRead(world, caller, request.path))
        throw Refusal("read", request.path);
    FailIfAskedTo(_faults.reads, request.path, Value());

    Reply reply;
    reply.id = request.id;
    if (request.range)
        std::tie(reply.value, reply.order) = world.Select(request.path, *request.range);
    else
        reply.value = world.Read(request.path);

    if (request.operation == Operation::Listen)
    {
        if (_listeners.CountOf(*session) >= MaxListeners)
            throw Error(ErrorCode::TooManyRequests, "This client has too many listeners.");
        world.Afterwards(
            [this, session, id = request.listener, path = request.path, rights = session->rightsLost.load()] {
                // If a later request of the batch signs in to another account, the count has gone
                // from, say, 0 to 1, and the session ends instead of gaining a listener its new
                // account was not checked for.
                if (session->rightsLost == rights)
                    _listeners.Add(*session, id, path);
                else if (!session->ended)
                    End(*session, RightsChanged);
            });
    }
    Answer(world, session, std::move(reply));
}

void Realtime::Write(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request)
{
    const Receipt& receipt = world.GetReceipts().Of(caller.uid, session->hello.client);
    // An id up to the last recorded one is a repeat. With 9 as the last, a repeated 7 gets its
    // stored result and is not applied again, so an Add does not count twice.
    if (request.id <= receipt.last)
    {
        const auto earlier = receipt.results.find(request.id);
        if (earlier == receipt.results.end())
            throw Error(ErrorCode::Denied, "The write failed when it was first sent.");
        return Answer(world, session, WriteAnswer(request, earlier->second));
    }

    Changes changes = CheckedChanges(world, caller, request);
    _quota.Check(world, changes);
    AdmitDevices(world, caller, changes);
    // The result and the players are taken from the changes before Apply moves them away. For an
    // Add, the first change now holds the sum.
    const int64_t result = request.operation == Operation::Add ? changes.front().value.AsInt64() : 0;
    const std::vector<Path> players = PlayersWithNewLooks(changes);
    // Recorded in the transaction that applies the changes, once the checks that may throw are
    // passed.
    world.GetReceipts().Record(caller.uid, session->hello.client, request.id, result, request.answered, world.Now());
    world.Apply(std::move(changes), session, WriteAnswer(request, result));
    for (const Path& player : players)
        RefreshParticipant(Environment(world, player.Prefix(1)), player.Key());
}

void Realtime::AdmitDevices(Transaction& world, const Caller& caller, const Changes& changes) const
{
    for (const Change& change : changes)
    {
        // The rules let a device's record hold only the writer's uid: "QVY_prod/UDID/<device>" or its "uid".
        const std::string_view text = change.path.Text();
        // UDID must be the second key: in "QVY_prod/UDID/d1" both searches find position 8, while
        // in "a/b/UDID/c" they find 3 and 1. Deletions are passed over.
        if (change.value.IsNull() || text.find('/') == std::string_view::npos || text.find("/UDID/") != text.find('/'))
            continue;
        const std::vector<std::string_view> keys = change.path.Keys();
        if (keys.size() >= 3)
            AdmitDevice(Environment(world, change.path.Prefix(1)), caller.uid, keys[2], _devicesPerAccount);
    }
}

Changes Realtime::CheckedChanges(Transaction& world, const Caller& caller, const Request& request) const
{
    const bool adds = request.operation == Operation::Add;
    // An Add begins as one change holding the amount, which is what the rules judge; the sum
    // replaces it once they have allowed it.
    Changes changes = adds ? Changes{{request.path, request.amount}} : request.changes;
    for (Change& change : changes)
    {
        // Resolved first, so that the rules judge the time that will be stored. One refused change
        // refuses the whole request.
        ResolveTimestamps(change.value, world.Now());
        const std::optional<int> added = adds ? std::optional(request.amount) : std::nullopt;
        if (!IsInEnvironment(change.path) || !MayWrite(world, caller, change, added, changes))
            throw Refusal("write", change.path);
        FailIfAskedTo(_faults.writes, change.path, change.value);
    }
    if (adds)
    {
        const Value current = world.Read(request.path);
        std::optional<int> sum = Sum(current, request.amount);
        // A shared counter stops at the top instead of failing: 2147483640 plus 10 gives
        // 2147483647. Other paths, and sums that fall too low, get the error.
        if (!sum && request.amount > 0 && current.IsInteger() && IsSharedCounter(request.path))
            sum = INT32_MAX;
        if (!sum)
            throw Error(ErrorCode::Invalid, "/" + request.path.Text() + " and its sum must be 32-bit integers.");
        changes.front().value = *sum;
    }
    return changes;
}

} // namespace tov::backend
