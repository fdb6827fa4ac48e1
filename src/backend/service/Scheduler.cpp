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
    // A job that is waiting will bring the news with its transaction.
    if (std::lock_guard lock(_mutex); !std::exchange(_hasNews, false) || !_waiting.empty())
        return;
    _ledger.PassOn(_ledger.store->TakeNews());
    if (_ledger.listenersAreBehind)
        Transaction(_ledger).Commit();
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
    RunWaiting();
}

void Scheduler::Loop()
{
    std::unique_lock lock(_mutex);
    while (!_stopping)
    {
        _wake.wait_for(lock, std::chrono::milliseconds(ChoreMilliseconds),
                       [this] { return _stopping || _hasNews || !_waiting.empty(); });
        lock.unlock();
        RunWaiting();
        lock.lock();
    }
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
    PassOnNews();
    for (std::vector<Job> jobs = TakeWaiting(); !jobs.empty(); jobs = TakeWaiting())
    {
        for (std::span<Job> rest = jobs; !rest.empty();)
            rest = rest.subspan(RunBatch(rest.first(std::min(rest.size(), MaxBatch))));
    }
}

size_t Scheduler::RunBatch(std::span<Job> jobs, int interruptions)
{
    std::optional<Transaction> transaction;
    size_t count = 0;
    try
    {
        transaction.emplace(_ledger);
        while (count < jobs.size() && !transaction->IsFull())
            RunOrRefuse(jobs[count++], *transaction);
        transaction->Commit();
    }
    catch (const std::exception& exception)
    {
        transaction.reset();
        if (dynamic_cast<const Interrupted*>(&exception) && interruptions < MaxInterruptions)
            return RunBatch(jobs, interruptions + 1);
        if (count > 1)
        {
            // One by one, so that only the jobs that cannot be done fail: on a full disk, reads go on.
            for (size_t index = 0; index < count; ++index)
                RunBatch(jobs.subspan(index, 1));
            return count;
        }
        const Error failure(ErrorCode::Storage, exception.what());
        Report(failure);
        jobs.front().fail(failure);
        return 1;
    }
    transaction->RunEffects();
    return count;
}

void Scheduler::Report(const Error& failure)
{
    if (std::exchange(_lastFailure, failure.what()) != failure.what())
        log::Error("Backend: {}", failure.what());
}

} // namespace tov::backend
