#pragma once

#include "backend/service/Transaction.h"

#include <condition_variable>
#include <mutex>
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
// per batch, and not once per write.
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
    void Loop();
    void PassOnNews();
    std::vector<Job> TakeWaiting();
    // Yields how many of the jobs it has dealt with.
    size_t RunBatch(std::span<Job> jobs, int interruptions = 0);
    void Report(const Error& failure);

    Ledger& _ledger;
    std::function<void(Transaction&)> _chore;
    int64_t _lastChore = 0;
    // So that a full disk makes one line in the log, and not one per write.
    std::string _lastFailure;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Job> _waiting;
    bool _hasNews = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace tov::backend
