#pragma once

#include "backend/service/Faults.h"
#include "backend/service/Rules.h"

namespace tov::backend
{

// Carries out the database requests of sessions.
class Realtime
{
public:
    Realtime(const std::vector<std::string>& environments, const Tokens& tokens, Listeners& listeners,
             const Faults& faults)
        : _environments(environments), _tokens(tokens), _listeners(listeners), _faults(faults)
    {
    }

    // Answers after the commit, or throws the Error to answer with.
    void Handle(Transaction& world, const SessionPtr& session, const Request& request);

private:
    Caller Identify(Session& session, const Request& request, int64_t now) const;
    void Read(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    void Write(Transaction& world, const SessionPtr& session, const Caller& caller, const Request& request);
    Changes CheckedChanges(Transaction& world, const Caller& caller, const Request& request) const;
    bool IsInEnvironment(const Path& path) const;

    const std::vector<std::string>& _environments;
    const Tokens& _tokens;
    Listeners& _listeners;
    const Faults& _faults;
};

} // namespace tov::backend
