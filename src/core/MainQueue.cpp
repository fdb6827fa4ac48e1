/*
 * Holds posted work in a list behind a mutex until the pumping thread takes all of it at once.
 */
#include "core/MainQueue.h"

#include "core/Failure.h"

#include <mutex>
#include <utility>
#include <vector>

namespace tov
{
namespace
{
std::mutex mutex;
std::vector<std::function<void()>> waiting;

std::vector<std::function<void()>> TakeWaiting()
{
    const std::scoped_lock lock(mutex);
    return std::exchange(waiting, {});
}
} // namespace

void MainQueue::Post(std::function<void()> work)
{
    const std::scoped_lock lock(mutex);
    waiting.push_back(std::move(work));
}

void MainQueue::Pump()
{
    // Runs with the mutex released, so work may post more, which waits for the next Pump.
    for (const auto& work : TakeWaiting())
        Guard(work);
}

void MainQueue::Clear()
{
    TakeWaiting();
}
} // namespace tov
