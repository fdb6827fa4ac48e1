#include "backend/service/Scheduler.h"

#include "core/Clock.h"
#include "core/Log.h"

#include <future>
#include <utility>

namespace tov::backend
{

namespace
{

constexpr size_t MaxBatch = 1024;
constexpr int MaxInterruptions = 5;
constexpr int64_t ChoreMilliseconds = 60'000;
// A commit that comes during one flush starts the next without waiting for it.
constexpr size_t Flushers = Store::MaxFlushesAtOnce;
// How often a flush that could not tell is tried again.
constexpr auto LossRetryInterval = std::chrono::milliseconds(50);

void RunOrRefuse(Job& job, Transaction& transaction)
{
    try
    {
        job.run(transaction);
    }
    catch (const Error& error)
    {
        if (error.Code() == ErrorCode::Storage)
            throw;
        transaction.Afterwards([&job, error] { job.fail(error); });
    }
}

} // namespace

void Scheduler::Post(Job job)
{
    {
        std::lock_guard lock(_mutex);
        _waiting.push_back(std::move(job));
    }
    _wake.notify_one();
}

void Scheduler::AnnounceNews()
{
    {
        std::lock_guard lock(_mutex);
        _hasNews = true;
    }
    _wake.notify_one();
}

void Scheduler::PassOnNews()
try
{
    // A job that is waiting may bring the news with its transaction; should it begin with what the store read before
    // the news, the news is taken once nothing waits.
    {
        std::lock_guard lock(_mutex);
        if (!_hasNews || !_waiting.empty())
            return;
        _hasNews = false;
    }
    _ledger.PassOn(_ledger.store->TakeNews());
    if (_ledger.listenersAreBehind)
    {
        Transaction transaction(_ledger);
        transaction.CommitUnflushed();
        Keep({.effects = transaction.TakeEffects()}, true);
    }
    TellUnheard();
}
catch (const Error& failure)
{
    Report(failure);
}

void Scheduler::Await(std::function<void(Transaction&)> work)
{
    const auto outcome = std::make_shared<std::promise<void>>();
    std::future<void> done = outcome->get_future();
    Post({[&work, outcome](Transaction& transaction) {
              work(transaction);
              transaction.Afterwards([outcome] { outcome->set_value(); });
          },
          [outcome](const Error& error) { outcome->set_exception(std::make_exception_ptr(error)); }});
    if (!_thread.joinable())
        RunWaiting();
    done.get();
}

void Scheduler::StartThread()
{
    _flushesApart = _ledger.store->Flushes();
    for (size_t flusher = 0; _flushesApart && flusher < Flushers; ++flusher)
        _flushers.emplace_back(&Scheduler::FlushLoop, this);
    _thread = std::thread(&Scheduler::Loop, this);
}

void Scheduler::Stop()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
    {
        std::lock_guard lock(_flushMutex);
        _flusherStopping = true;
    }
    _flushWake.notify_all();
    for (std::thread& flusher : _flushers)
        flusher.join();
    _flushers.clear();
    _flushesApart = false;
    RunWaiting();
}

void Scheduler::Loop()
{
    std::unique_lock lock(_mutex);
    while (!_stopping)
    {
        _wake.wait_for(lock, std::chrono::milliseconds(ChoreMilliseconds),
                       [this] { return _stopping || _hasNews || _hasLoss || !_waiting.empty(); });
        _hasLoss = false;
        lock.unlock();
        RunWaiting();
        lock.lock();
    }
}

void Scheduler::FlushLoop()
{
    std::unique_lock lock(_flushMutex);
    for (;;)
    {
        _flushWake.wait(lock, [this] { return _flusherStopping || _committed > _flushing || MaySettle(); });
        // The answers first, and then the next flush, which takes in all that was committed meanwhile.
        if (MaySettle())
        {
            SettleFlushed(lock);
            continue;
        }
        if (_committed == _flushing)
        {
            // Stopping: what the other thread still flushes, it settles.
            return;
        }
        // One flush for every batch committed before it starts. It makes them durable even if an earlier flush is
        // still under way, since it also waits for what that one writes.
        const uint64_t through = _committed;
        _flushing = through;
        lock.unlock();
        std::optional<Error> failure;
        try
        {
            _ledger.store->Flush();
        }
        catch (const Interrupted& interrupted)
        {
            lock.lock();
            if (!_flusherStopping)
            {
                // Nothing is settled: a later flush makes the batches durable, or the service's thread runs them
                // again.
                lock.unlock();
                {
                    std::lock_guard wake(_mutex);
                    _hasLoss = true;
                }
                _wake.notify_one();
                std::this_thread::sleep_for(LossRetryInterval);
                lock.lock();
                _flushing = std::min(_flushing, _flushed);
                continue;
            }
            // Nobody runs them again any more.
            failure = Error(ErrorCode::Storage, interrupted.what());
            lock.unlock();
        }
        catch (const Error& error)
        {
            failure = error;
        }
        lock.lock();
        // A failed flush may have lost what was written before or during it, and that may then never be written again:
        // only what a flush made durable is safe.
        for (Unflushed& unflushed : _unflushed)
        {
            if (failure && unflushed.number > _flushed)
                unflushed.failure = failure;
        }
        _flushed = std::max(_flushed, through);
    }
}

bool Scheduler::RanLostAgain()
{
    const uint64_t losses = _ledger.store->Losses();
    if (losses == _lossesTaken)
        return false;
    std::vector<uint64_t> commits;
    {
        std::lock_guard lock(_flushMutex);
        for (const Unflushed& unflushed : _unflushed)
        {
            if (unflushed.number > _flushed && unflushed.commit != 0)
                commits.push_back(unflushed.commit);
        }
    }
    // The batches up to the first whose commit the store lost settle in their turn with the next flush (a flush has
    // made the first ones durable already), also those that did not write. From there on, all run again.
    const std::set<uint64_t> kept = _ledger.store->Kept(commits);
    _lossesTaken = losses;
    std::vector<Job> again;
    bool dropped = false;
    {
        std::lock_guard lock(_flushMutex);
        bool lost = false;
        for (auto unflushed = _unflushed.begin(); unflushed != _unflushed.end();)
        {
            // One that did not write is kept: run again, it would run again the writes kept after it, which are
            // answered from their receipts and tell their listeners nothing.
            lost =
                lost || (unflushed->number > _flushed && unflushed->commit != 0 && !kept.contains(unflushed->commit));
            if (!lost)
            {
                ++unflushed;
                continue;
            }
            dropped = dropped || unflushed->batch.empty();
            std::ranges::move(unflushed->batch, std::back_inserter(again));
            unflushed = _unflushed.erase(unflushed);
        }
    }
    _ledger.store->Abandon();
    // Only news, or the current values, were dropped with a batch that had no jobs: the listeners are told them anew.
    if (dropped)
        _ledger.listenersAreBehind = true;
    const auto jobs = std::make_shared<std::vector<Job>>(std::move(again));
    for (std::span<Job> rest = *jobs; !rest.empty();)
        rest = rest.subspan(RunBatch(jobs, rest.first(std::min(rest.size(), MaxBatch))));
    return true;
}

void Scheduler::TellUnheard()
{
    // What another server committed may not be durable yet, even if this one has read it: a flush that starts now
    // makes it so.
    if (std::function<void()> unheard = _ledger.TakeUnheard())
        Keep({.effects = {std::move(unheard)}}, true);
}

std::vector<Job> Scheduler::TakeWaiting()
{
    std::lock_guard lock(_mutex);
    if (_chore && !_stopping && std::abs(Clock::UnixMillis() - _lastChore) >= ChoreMilliseconds)
    {
        _lastChore = Clock::UnixMillis();
        _waiting.push_back({_chore, [](const Error&) {}});
    }
    return std::exchange(_waiting, {});
}

void Scheduler::RunWaiting()
{
    try
    {
        RanLostAgain();
    }
    catch (const Error& failure)
    {
        // The next batch asks again.
        Report(failure);
    }
    PassOnNews();
    for (std::vector<Job> taken = TakeWaiting(); !taken.empty(); taken = TakeWaiting())
    {
        const auto jobs = std::make_shared<std::vector<Job>>(std::move(taken));
        for (std::span<Job> rest = *jobs; !rest.empty();)
            rest = rest.subspan(RunBatch(jobs, rest.first(std::min(rest.size(), MaxBatch))));
    }
    // News that a batch brought and that no commit carried out, since the batch failed.
    TellUnheard();
}

size_t Scheduler::RunBatch(const std::shared_ptr<std::vector<Job>>& jobs, std::span<Job> batch, int interruptions)
{
    std::optional<Transaction> transaction;
    size_t count = 0;
    try
    {
        transaction.emplace(_ledger);
        // Should the store have come back without the batches before this one, they run again first.
        if (_ledger.store->Losses() != _lossesTaken)
        {
            transaction.reset();
            RanLostAgain();
            return RunBatch(jobs, batch, interruptions);
        }
        while (count < batch.size() && !transaction->IsFull())
            RunOrRefuse(batch[count++], *transaction);
        transaction->CommitUnflushed();
    }
    catch (const std::exception& exception)
    {
        transaction.reset();
        if (dynamic_cast<const Interrupted*>(&exception) && interruptions < MaxInterruptions)
            return RunBatch(jobs, batch, interruptions + 1);
        if (count > 1)
        {
            // One by one, so that only the jobs that cannot be done fail: on a full disk, reads go on.
            for (size_t index = 0; index < count; ++index)
                RunBatch(jobs, batch.subspan(index, 1));
            return count;
        }
        const Error failure(ErrorCode::Storage, exception.what());
        Report(failure);
        Job& job = batch.front();
        // In its turn, after the answers of the batches still being flushed.
        Keep({.effects = {[&job, failure] { job.fail(failure); }}, .jobs = jobs, .batch = batch.first(1)}, false);
        return 1;
    }
    const uint64_t commit = _ledger.store->LastCommit();
    Keep({.commit = commit != _lastCommit ? commit : 0,
          .effects = transaction->TakeEffects(),
          .jobs = jobs,
          .batch = batch.first(count)},
         true);
    _lastCommit = commit;
    return count;
}

void Scheduler::Keep(Unflushed unflushed, bool committed)
{
    if (!_flushesApart)
    {
        try
        {
            if (committed)
                _ledger.store->Flush();
        }
        catch (const Error& failure)
        {
            unflushed.failure = failure;
        }
        return Settle(unflushed);
    }
    {
        std::lock_guard lock(_flushMutex);
        unflushed.number = committed ? ++_committed : _committed;
        _unflushed.push_back(std::move(unflushed));
    }
    _flushWake.notify_one();
}

void Scheduler::Settle(Unflushed& unflushed)
{
    if (!unflushed.failure)
    {
        for (const std::function<void()>& effect : unflushed.effects)
            effect();
        return;
    }
    // Committed but perhaps not durable: nobody is told that it is done, and a write sent again counts once. The
    // listeners, who missed its changes, are told the current values with the next transaction.
    Report(*unflushed.failure);
    _ledger.listenersAreBehind = true;
    for (Job& job : unflushed.batch)
        job.fail(*unflushed.failure);
}

void Scheduler::SettleFlushed(std::unique_lock<std::mutex>& lock)
{
    _settling = true;
    while (HasFlushed())
    {
        std::vector<Unflushed> settled;
        for (; HasFlushed(); _unflushed.pop_front())
            settled.push_back(std::move(_unflushed.front()));
        lock.unlock();
        for (Unflushed& unflushed : settled)
            Settle(unflushed);
        // Their jobs go here too, outside the lock.
        settled.clear();
        lock.lock();
    }
    _settling = false;
}

void Scheduler::Report(const Error& failure)
{
    std::lock_guard lock(_reportMutex);
    if (std::exchange(_lastFailure, failure.what()) != failure.what())
        log::Error("Backend: {}", failure.what());
}

} // namespace tov::backend
