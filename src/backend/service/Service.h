#pragma once

#include "backend/common/Http.h"
#include "backend/common/ServiceOptions.h"
#include "backend/service/Realtime.h"
#include "backend/service/Scheduler.h"
#include "backend/service/accounts/Accounts.h"
#include "backend/service/functions/Call.h"

namespace tov::backend
{

// The whole backend, whichever way it is reached. Its public methods may be called from any thread.
class Service
{
public:
    static constexpr std::string_view ResetFormPath = "/reset";

    // Opens the world and installs the game data. Unless `threaded`,
    // it works only inside RunWaiting and Operate. `publicUrl` yields where players reach the password-reset form.
    Service(ServiceOptions options, bool threaded, std::function<std::string()> publicUrl);
    ~Service();

    SessionPtr Open(Hello hello, std::function<void(Reply)> deliver);
    void Submit(const SessionPtr& session, Request request);
    // What was submitted before is still carried out.
    void Close(const SessionPtr& session);

    // `respond` is called once, from any thread.
    void Serve(HttpRequest request, Responder respond);

    // Works on the world past the rules, and returns once that is committed.
    void Operate(std::function<void(Transaction&)> work) { _scheduler.Await(std::move(work)); }
    void ChangeFaults(const std::function<void(Faults&)>& change);

    // Runs what is waiting, and the chores if they are due. When threaded, the service's thread does it, since no other
    // may use the store, and this returns once it is done.
    void RunWaiting();
    // Finishes what is under way. Nothing that comes later is answered.
    void Stop();

private:
    void Prepare();
    void Route(HttpRequest request, const Responder& respond);
    std::string CallFunction(Transaction& world, std::string_view name, const Form& query, const HttpRequest& request);
    // Runs the job on a reader's thread, or on the scheduler's once it turns out to write.
    void Read(Job job);
    void ReadLoop(Ledger& reader);
    void RunReads(Ledger& reader, std::vector<Job>& jobs);
    void StopReaders();
    void Sweep(Transaction& world);
    // Checks the sessions again, a few in each job, from the user after `after` on.
    void RecheckSessions(Transaction& world, const std::string& after);

    const ServiceOptions _options;
    const bool _threaded;
    Ledger _ledger;
    Tokens _tokens;
    Faults _faults;
    Chance _chance;
    std::string _receiptCursor;
    Realtime _realtime;
    Scheduler _scheduler;
    Accounts _accounts;
    // The calls that usually only read run beside the scheduler's thread, on readers of the store, where it has them.
    std::mutex _faultsMutex;
    std::mutex _readMutex;
    std::condition_variable _readWake;
    std::deque<Job> _reads;
    bool _readersStopping = false;
    std::vector<std::unique_ptr<Ledger>> _readerLedgers;
    std::vector<std::thread> _readers;
};

} // namespace tov::backend
