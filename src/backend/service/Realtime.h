#pragma once

#include "backend/service/Faults.h"
#include "backend/service/RecordQuota.h"
#include "backend/service/Rules.h"

namespace tov::backend
{

// Carries out the database requests of sessions.
class Realtime
{
public:
    Realtime(const std::vector<std::string>& environments, const Tokens& tokens, Listeners& listeners,
             const Faults& faults, const ServiceOptions& options)
        : _environments(environments), _tokens(tokens), _listeners(listeners), _faults(faults), _quota(options)
    {
    }

    // Answers after the commit, or throws the Error to answer with.
    void Handle(Transaction& world, const SessionPtr& session, const Request& request);
    // Checks again the sessions that listen, or those of one user, and ends each whose token has expired or no longer
    // stands for its account, or whose listeners its account may no longer read. Its client then signs in anew and
    // listens again.
    void Recheck(Transaction& world, const std::optional<std::string>& uid);
    void Sweep(Transaction& world) { _quota.Sweep(world); }

private:
    Caller Identify(Transaction& world, Session& session, const Request& request) const;
    std::optional<std::string> Lapse(Transaction& world, Session& session) const;
    bool MayReadAllWatched(Transaction& world, const Session& session, const Caller& caller) const;
    // Drops the session's listeners and tells its client why, which then signs in anew and listens again.
    Error End(Session& session, std::string_view reason) const;
    void Read(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    void Write(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    Changes CheckedChanges(Transaction& world, const Caller& caller, const Request& request) const;
    bool IsInEnvironment(const Path& path) const;

    const std::vector<std::string>& _environments;
    const Tokens& _tokens;
    Listeners& _listeners;
    const Faults& _faults;
    RecordQuota _quota;
};

} // namespace tov::backend
