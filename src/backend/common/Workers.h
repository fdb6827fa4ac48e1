#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tov::backend
{

// A few threads for slow work, started when first needed. With none, the work is done at once by the caller.
class Workers
{
public:
    explicit Workers(size_t threadCount) : _threadCount(threadCount) {}
    ~Workers() { Stop(); }

    // Finishes the work that was posted. Whatever comes later is dropped.
    void Stop();

    // `work` must not throw.
    void Post(std::function<void()> work);
    // How much work is waiting for a thread.
    size_t Backlog() const;

private:
    void Run();

    const size_t _threadCount;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

} // namespace tov::backend
