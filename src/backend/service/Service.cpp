/*
 * Turns HTTP calls and session requests into jobs on the world and owns the threads that run them.
 * Jobs go to the scheduler, whose batches write through the main ledger; a few functions that
 * mostly read go first to reader threads with ledgers of their own, and pass to the scheduler if
 * they turn out to write. Answers are queued with Transaction::Afterwards, so they leave only
 * after the commit. The constructor prepares the world before the scheduler's thread starts, and
 * Stop ends the sources of work before the scheduler that takes their last jobs.
 */
#include "backend/service/Service.h"

#include "backend/service/GameData.h"
#include "backend/service/StoredFiles.h"
#include "backend/service/functions/Arena.h"
#include "backend/service/functions/Functions.h"

#include <algorithm>
#include <array>

namespace tov::backend
{

namespace
{

constexpr std::string_view FunctionsPrefix = "/functions/";
constexpr std::string_view FilesPrefix = "/files/";
constexpr std::string_view AuthPrefix = "/auth/";

// A player's rank, asked at every match's end and every board opened: it writes only for a better score.
constexpr std::array<std::string_view, 2> MostlyReading = {"rank-MiniGames_SetScoreAndGetRank",
                                                           "rank-Donation_SetScoreAndGetRank"};
constexpr size_t Readers = 2;
// Each round of a reader takes at most this many into one transaction: of 150 reads waiting for a
// single reader, it runs 64, 64 and then 22.
constexpr size_t MaxReadBatch = 64;

} // namespace

Service::Service(ServiceOptions options, bool threaded, std::function<std::string()> publicUrl)
    : _options(std::move(options)), _threaded(threaded), _ledger{OpenStore(_options)},
      _realtime(_options.environments, _tokens, _ledger, _faults, _options), _scheduler(_ledger),
      _accounts(_options, threaded, _scheduler, _tokens, _chance,
                [publicUrl = std::move(publicUrl)] { return publicUrl() + std::string(ResetFormPath); })
{
    _ledger.receipts.KeepPerAccount(static_cast<size_t>(_options.receiptsPerAccount));
    // Must come before StartThread: it opens a transaction on the scheduler's ledger from this
    // thread, which must not meet a running batch.
    Prepare();
    _scheduler.SetChore([this](Transaction& world) { Sweep(world); });
    _ledger.listeners.WatchAccounts([this](const std::string& uid) {
        _scheduler.Post({[this, uid](Transaction& world) { _realtime.Recheck(world, uid); }, [](const Error&) {}});
    });
    _ledger.beforeCatchingUp = [this](Transaction& world) { _realtime.RecheckAll(world); };
    _ledger.store->Follow([this] { _scheduler.AnnounceNews(); });
    if (!threaded)
        return;
    _scheduler.StartThread();
    while (_readerLedgers.size() < Readers)
    {
        std::unique_ptr<Store> reader = _ledger.store->OpenReader();
        if (!reader)
            break;
        // Each ledger has its own allocation, so the reference that its thread receives below
        // stays good when the vector moves or grows.
        _readerLedgers.push_back(std::unique_ptr<Ledger>(new Ledger{std::move(reader)}));
    }
    for (const std::unique_ptr<Ledger>& reader : _readerLedgers)
        _readers.emplace_back(&Service::ReadLoop, this, std::ref(*reader));
}

Service::~Service()
{
    Stop();
}

void Service::Stop()
{
    _ledger.store->Follow(nullptr);
    _accounts.Stop();
    // What they hand on to the scheduler, it still does.
    StopReaders();
    _scheduler.Stop();
    // Cleared only now, because the scheduler's last jobs may still call both, and both use this
    // object.
    _ledger.listeners.WatchAccounts(nullptr);
    _ledger.beforeCatchingUp = nullptr;
}

void Service::RunWaiting()
{
    if (!_threaded)
        return _scheduler.RunWaiting();
    try
    {
        // The first is taken with whatever waits, and with the chores if they are due; the second comes after all of
        // those, even if the first did not share their batch.
        Operate([](Transaction&) {});
        Operate([](Transaction&) {});
    }
    catch (const Error&)
    {
        // The service has reported it.
    }
}

void Service::StopReaders()
{
    {
        const std::lock_guard lock(_readMutex);
        _readersStopping = true;
    }
    _readWake.notify_all();
    for (std::thread& reader : _readers)
        reader.join();
    // The threads must have ended before the ledgers go, since each works on a reference to one.
    _readers.clear();
    _readerLedgers.clear();
}

void Service::Read(Job job)
{
    {
        const std::lock_guard lock(_readMutex);
        // Checked under the lock with which StopReaders sets the flag: a job either enters the
        // queue before the flag, and a reader still runs it, or goes to the scheduler. With no
        // readers at all, that is the way of every read.
        if (!_readersStopping && !_readers.empty())
        {
            _reads.push_back(std::move(job));
            _readWake.notify_one();
            return;
        }
    }
    _scheduler.Post(std::move(job));
}

void Service::ReadLoop(Ledger& reader)
{
    std::unique_lock lock(_readMutex);
    for (;;)
    {
        _readWake.wait(lock, [this] { return _readersStopping || !_reads.empty(); });
        // Stopping alone does not end the loop; the queue must be empty too, so reads already
        // accepted are still dealt with.
        if (_reads.empty())
            return;
        std::vector<Job> jobs;
        while (!_reads.empty() && jobs.size() < MaxReadBatch)
        {
            jobs.push_back(std::move(_reads.front()));
            _reads.pop_front();
        }
        lock.unlock();
        RunReads(reader, jobs);
        // Their captures go here, outside the lock.
        jobs.clear();
        lock.lock();
    }
}

// Runs the jobs in one transaction and answers them together at its end. If the second of three
// writes, the first and third are answered here and only the second is posted to the scheduler.
void Service::RunReads(Ledger& reader, std::vector<Job>& jobs)
{
    // Those that write, and all of them if the reader fails, go to the scheduler, which runs them afresh.
    std::vector<bool> toWriter(jobs.size(), false);
    try
    {
        Transaction world(reader);
        for (size_t index = 0; index < jobs.size(); ++index)
        {
            Job& job = jobs[index];
            try
            {
                job.run(world);
            }
            catch (const ReadOnly&)
            {
                toWriter[index] = true;
            }
            catch (const Error& error)
            {
                // A storage failure is no refusal of this one job: it leaves the loop and sends
                // the whole batch to the scheduler.
                if (error.Code() == ErrorCode::Storage)
                    throw;
                world.Afterwards([&job, error] { job.fail(error); });
            }
        }
        // Once all that it may have seen is durable, as the writer's answers are.
        world.Commit();
        // The answers wait in the transaction until here, so when a job or the commit throws, none
        // has gone out and the jobs can run again without answering twice.
        world.RunEffects();
    }
    catch (const std::exception&)
    {
        toWriter.assign(jobs.size(), true);
    }
    for (size_t index = 0; index < jobs.size(); ++index)
    {
        if (toWriter[index])
            _scheduler.Post(std::move(jobs[index]));
    }
}

void Service::Prepare()
{
    const GameData data(_options.gameData);
    Transaction world(_ledger);
    _tokens.LoadKey(world);
    for (const std::string& environment : _options.environments)
        data.Install(Environment(world, Path() / environment));
    if (_options.seed)
    {
        // Without the count of runs, a restarted service would hand out the same user ids again.
        const Path runs = Path::System() / "seededRuns";
        // The count read seeds this run and the next one is stored: with 4 in the store, this
        // start uses 4 and leaves 5.
        const int64_t run = world.Read(runs).AsInt64();
        world.Write(runs, run + 1);
        _chance.Seed(*_options.seed, static_cast<uint64_t>(run));
    }
    world.Commit();
}

void Service::Sweep(Transaction& world)
{
    _accounts.Sweep(world);
    RecheckSessions(world, "");
    _realtime.Sweep(world);
    _receiptCursor = world.GetReceipts().Sweep(_receiptCursor, world.Now());
    for (const std::string& environment : _options.environments)
        ExpireRoomsAndWaiters(Environment(world, Path() / environment));
}

// Does one step per job, so that other jobs get their turn in between. The next step starts from
// the key that this one yields, and is posted only after the commit, so a batch that is rolled
// back and run again does not start a second chain. The chain ends when no key comes back.
void Service::RecheckSessions(Transaction& world, const std::string& after)
{
    const std::optional<std::string> next = _realtime.RecheckAfter(world, after);
    if (!next)
        return;
    world.Afterwards([this, next = *next] {
        _scheduler.Post({[this, next](Transaction& world) { RecheckSessions(world, next); }, [](const Error&) {}});
    });
}

SessionPtr Service::Open(Hello hello, std::function<void(Reply)> deliver)
{
    auto session = std::make_shared<Session>();
    session->hello = std::move(hello);
    session->deliver = std::move(deliver);
    return session;
}

void Service::Submit(const SessionPtr& session, Request request)
{
    // Copied first, because the request is moved into the first closure and the second still needs
    // its id.
    const int64_t id = request.id;
    _scheduler.Post({[this, session, request = std::move(request)](Transaction& world) {
                         _realtime.Handle(world, session, request);
                     },
                     [session, id](const Error& error) { session->deliver({.id = id, .error = error}); }});
}

void Service::Close(const SessionPtr& session)
{
    // Goes through the queue so that requests submitted earlier run first and cannot add listeners
    // after the removal. It is done on failure too, or the session would stay listed.
    const auto forget = [this, session] { _ledger.listeners.RemoveAll(*session); };
    _scheduler.Post({[forget](Transaction& world) { world.Afterwards(forget); }, [forget](const Error&) { forget(); }});
}

void Service::ChangeFaults(const std::function<void(Faults&)>& change)
{
    Operate([&](Transaction&) {
        // The scheduler runs one job at a time, but the readers' threads look at the faults as
        // well, in CallFunction.
        const std::lock_guard lock(_faultsMutex);
        change(_faults);
    });
}

// Answers only what is thrown while routing. A function's job runs later and reports its own
// errors through its `fail`.
void Service::Serve(HttpRequest request, Responder respond)
{
    try
    {
        Route(std::move(request), respond);
    }
    catch (const Error& error)
    {
        respond(ResponseTo(error));
    }
}

void Service::Route(HttpRequest request, const Responder& respond)
{
    Target target = ParseTarget(request.target);
    if (target.path == "/ping")
        return respond({200, "pong"});
    if (target.path.starts_with(FilesPrefix))
    {
        const HttpResponse file = FindStoredFile(_options.files, target.path.substr(FilesPrefix.size()));
        return respond(target.query.contains("exists") ? HttpResponse() : file);
    }
    if (target.path.starts_with(AuthPrefix) && request.post)
        return _accounts.Serve(target.path.substr(AuthPrefix.size()), ParseForm(request.body), request, respond);
    if (target.path == ResetFormPath)
        return _accounts.ServeResetForm(request.post, request.post ? ParseForm(request.body) : target.query, respond);
    if (!target.path.starts_with(FunctionsPrefix))
        throw Error(ErrorCode::NotFound, "There is nothing here.");

    const std::string name = target.path.substr(FunctionsPrefix.size());
    // Holds copies, and uses them without moving them out, since the job may run more than once:
    // on a reader and then on the scheduler, or again after a rollback.
    const auto run = [=, this, query = std::move(target.query)](Transaction& world) {
        // The function is called while the closure is being made, so if it throws, no answer has
        // been queued for this run.
        world.Afterwards([respond, reply = CallFunction(world, name, query, request)] { respond({200, reply}); });
    };
    Job job{run, [=](const Error& error) { respond(FailureOf(name, error)); }};
    if (std::ranges::find(MostlyReading, name) != MostlyReading.end())
        return Read(std::move(job));
    _scheduler.Post(std::move(job));
}

std::string Service::CallFunction(Transaction& world, std::string_view name, const Form& query,
                                  const HttpRequest& request)
{
    const Function function = FindFunction(name);
    // The lock lasts for this `if` alone, so the function itself does not run under it.
    if (const std::lock_guard lock(_faultsMutex); _faults.functions.contains(name))
        throw Error(ErrorCode::Unavailable, "The operator has made this function fail.");

    // The two deletions come after the sign-out, and so carry their token in the query.
    const std::string token = query.contains("token") ? FieldOf(query, "token") : request.token;
    const Claims claims = _tokens.Verify(token, TokenUse::Identity, world.Now());
    const std::optional<Account::Standing> standing = Account::StandingOf(world, claims.uid);
    // A token carries the generation it was issued with: one of generation 2 is refused once the
    // account stands at 3, even if it has not expired. An account without a standing is refused
    // likewise.
    if (!standing || standing->generation != claims.generation)
        throw Error(ErrorCode::Unauthenticated, "The token is no longer valid.");
    const Caller caller{claims.uid, request.device};
    return function({world, caller, query, _options.environments, _chance, _options});
}

} // namespace tov::backend
