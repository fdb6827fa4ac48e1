#pragma once

#include "backend/service/Faults.h"
#include "backend/service/RecordQuota.h"
#include "backend/service/Rules.h"
#include "backend/service/accounts/Account.h"

#include <unordered_map>

namespace tov::backend
{

// Carries out the database requests of sessions.
class Realtime
{
public:
    // Hears of the ledger's changes for as long as it lives.
    Realtime(const std::vector<std::string>& environments, const Tokens& tokens, Ledger& ledger, const Faults& faults,
             const ServiceOptions& options);
    ~Realtime();

    Realtime(const Realtime&) = delete;

    // Answers after the commit, or throws the Error to answer with.
    void Handle(Transaction& world, const SessionPtr& session, const Request& request);
    // Checks again the sessions of one user that listen, and ends each whose token has expired or no longer stands for
    // its account, or whose listeners its account may no longer read. Its client then signs in anew and listens again.
    void Recheck(Transaction& world, const std::string& uid);
    // Checks so the sessions of the next few users whose ids come after `after`, and yields the id to go on after, or
    // nothing once the last user has been checked. A round over thousands of sessions is thus made in short steps, and
    // the other players' requests are served between them.
    std::optional<std::string> RecheckAfter(Transaction& world, const std::string& after);
    // Checks every session so, all in one step, when any account may have changed unseen: a listener that may no longer
    // read then ends before the listeners are told what they missed.
    void RecheckAll(Transaction& world);
    void Sweep(Transaction& world) { _quota.Sweep(world); }

private:
    using SessionsOfUser = std::vector<std::weak_ptr<Session>>;

    Caller Identify(Transaction& world, const SessionPtr& session, const Request& request);
    // As the store holds it, read once and then kept until a change reaches the account.
    std::optional<Account::Standing> StandingOf(Transaction& world, const std::string& uid);
    void ForgetStandings(const Changes& changes);
    void Remember(const SessionPtr& session);
    // Forgets those that have gone, ended, or signed in as someone else since.
    void Recheck(Transaction& world, const std::string& uid, SessionsOfUser& sessions);
    std::optional<std::string> Lapse(Transaction& world, Session& session) const;
    bool MayReadAllWatched(Transaction& world, const Session& session, const Caller& caller) const;
    // Drops the session's listeners and tells its client why, which then signs in anew and listens again.
    Error End(Session& session, std::string_view reason) const;
    void Read(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    void Write(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    Changes CheckedChanges(Transaction& world, const Caller& caller, const Request& request) const;
    // Notes the devices whose record the changes have name the caller, or throws Error when it has enough.
    void AdmitDevices(Transaction& world, const Caller& caller, const Changes& changes) const;
    bool IsInEnvironment(const Path& path) const;

    const std::vector<std::string>& _environments;
    const Tokens& _tokens;
    Ledger& _ledger;
    Listeners& _listeners;
    const Faults& _faults;
    RecordQuota _quota;
    const size_t _sessionsPerAccount;
    const int64_t _devicesPerAccount;
    // The sessions that have signed in, by user, so that a change to one account concerns only its own sessions.
    std::map<std::string, SessionsOfUser, std::less<>> _sessionsByUser;
    // The standing of the accounts that have sent requests, by user, so that each write need not read it again. Dropped
    // for an account as soon as a change reaches it, and for all on a rollback or when anything may have changed.
    struct KeptStanding
    {
        std::optional<Account::Standing> standing;
        // The account's record, which each write that relies on the standing holds as a read of it would.
        std::optional<Path> record;
    };
    std::unordered_map<std::string, KeptStanding> _standings;
};

} // namespace tov::backend
