#pragma once

#include "backend/service/Transaction.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace tov::backend
{

// One piece of work on the world.
struct Job
{
    // Refuses by throwing an Error, before it has changed anything. It runs again if its batch is rolled back, so all
    // that it does outside the transaction belongs in Transaction::Afterwards.
    std::function<void(Transaction&)> run;
    // Told, in the job's turn, of its refusal or of the store's failure.
    std::function<void(const Error&)> fail;
};

// Runs jobs one after another in the order posted, committing all that are waiting together: the disk is asked once
// per batch, and not once per write. With its thread started, a store that flushes apart (Store::Flushes) flushes on
// threads of their own: the next batches run while the last ones are being made durable, and a batch's answers,
// notices and other effects wait for a flush that started after its commit. A batch committed during a flush need not
// wait for it to end, since a second flush may start at once. Those threads run the effects as soon as a flush returns,
// one thread at a time and in the order of the batches, without waiting for the batch that the service's thread runs.
class Scheduler
{
public:
    explicit Scheduler(Ledger& ledger) : _ledger(ledger) {}
    ~Scheduler() { Stop(); }

    // From any thread.
    void Post(Job job);
    // From any thread: another server has committed.
    void AnnounceNews();
    // Posts the work and waits for its commit, or throws its Error.
    void Await(std::function<void(Transaction&)> work);

    // `chore` runs about once a minute of the service's time.
    void SetChore(std::function<void(Transaction&)> chore) { _chore = std::move(chore); }

    // Until a thread is started, jobs only run inside RunWaiting and Await.
    void StartThread();
    void RunWaiting();
    // Finishes the jobs that are waiting.
    void Stop();

private:
    // A committed batch that waits for its flush. It keeps its jobs, to which its effects may refer.
    struct Unflushed
    {
        uint64_t number = 0;
        // The store's commit, if the batch wrote.
        uint64_t commit = 0;
        std::vector<std::function<void()>> effects;
        std::shared_ptr<std::vector<Job>> jobs;
        std::span<Job> batch;
        std::optional<Error> failure;
    };

    void Loop();
    void FlushLoop();
    void PassOnNews();
    // Tells the listeners, once a flush is over, the news that no commit has carried to them.
    void TellUnheard();
    // Whether the store has lost what it had not flushed since the last call: the batches that no flush has made
    // durable and that the store does not still hold then run again first, in their order. Where only news or current
    // values were dropped, the listeners are told the current values.
    bool RanLostAgain();
    std::vector<Job> TakeWaiting();
    // Yields how many of the jobs it has dealt with.
    size_t RunBatch(const std::shared_ptr<std::vector<Job>>& jobs, std::span<Job> batch, int interruptions = 0);
    // Settles the batch once the flushes that it needs are over: with `committed`, one that starts after now.
    void Keep(Unflushed unflushed, bool committed);
    void Settle(Unflushed& unflushed);
    // Call it with the lock held, which it lets go of while it settles the batches whose flush is over.
    void SettleFlushed(std::unique_lock<std::mutex>& lock);
    bool MaySettle() const { return !_settling && HasFlushed(); }
    bool HasFlushed() const { return !_unflushed.empty() && _unflushed.front().number <= _flushed; }
    void Report(const Error& failure);

    Ledger& _ledger;
    std::function<void(Transaction&)> _chore;
    int64_t _lastChore = 0;
    // So that a full disk makes one line in the log, and not one per write. Both threads report.
    std::string _lastFailure;
    std::mutex _reportMutex;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Job> _waiting;
    bool _hasNews = false;
    // The store may have lost batches that wait for their flush.
    bool _hasLoss = false;
    uint64_t _lossesTaken = 0;
    uint64_t _lastCommit = 0;
    bool _stopping = false;
    std::thread _thread;

    // The batches that wait for a flush, apart from the waiting jobs so that neither holds up the other. Only the
    // flush's threads settle them.
    std::mutex _flushMutex;
    std::deque<Unflushed> _unflushed;
    uint64_t _committed = 0;
    // The batches that the last flush to start takes in, and those that a flush has made durable.
    uint64_t _flushing = 0;
    uint64_t _flushed = 0;
    bool _settling = false;
    bool _flusherStopping = false;
    // Only the threads that it starts and stops look at it.
    bool _flushesApart = false;
    std::condition_variable _flushWake;
    std::vector<std::thread> _flushers;
};

} // namespace tov::backend
