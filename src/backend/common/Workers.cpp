/*
 * Runs posted work on threads that share one queue under one mutex, adding a thread with each post
 * until the limit is reached.
 */
#include "backend/common/Workers.h"

namespace tov::backend
{

void Workers::Stop()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
    _threads.clear();
}

void Workers::Post(std::function<void()> work)
{
    if (_threadCount == 0)
    {
        work();
        return;
    }
    std::lock_guard lock(_mutex);
    if (_stopping)
        return;
    _queue.push_back(std::move(work));
    if (_threads.size() < _threadCount)
        _threads.emplace_back(&Workers::Run, this);
    _wake.notify_one();
}

size_t Workers::Backlog() const
{
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void Workers::Run()
{
    std::unique_lock lock(_mutex);
    while (true)
    {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Stopping wakes the thread too, but it leaves only with the queue empty, so work already
        // posted still runs.
        if (_queue.empty())
            return;
        const std::function<void()> work = std::move(_queue.front());
        _queue.pop_front();
        // Unlocked while the work runs, so that others can post and take work.
        lock.unlock();
        work();
        lock.lock();
    }
}

} // namespace tov::backend
