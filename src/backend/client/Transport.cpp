/*
 * Hands arrivals from the threads that put them to the one that takes them, in order and under one
 * lock.
 */
#include "backend/client/Transport.h"

namespace tov::backend
{

void Inbox::Put(Arrival arrival)
{
    std::lock_guard lock(_mutex);
    _arrivals.push_back(std::move(arrival));
    _filled.notify_one();
}

std::vector<Arrival> Inbox::Take(std::chrono::milliseconds patience)
{
    std::unique_lock lock(_mutex);
    // The predicate also covers arrivals put before the wait and spurious wakeups. Without
    // patience, Take never waits for an arrival.
    if (patience.count() > 0)
        _filled.wait_for(lock, patience, [this] { return !_arrivals.empty(); });
    return std::exchange(_arrivals, {});
}

} // namespace tov::backend
