/*
 * Settles how a task ended: its failure is captured, its waiters are released once, and a failure
 * that nobody observed is reported when the state is destroyed.
 */
#include "core/Task.h"

namespace tov
{
std::exception_ptr detail::CoroutineOwner::CurrentFailure() const
{
    try
    {
        throw;
    }
    catch (const DeadReference&)
    {
        return IsGone() ? std::make_exception_ptr(Cancelled{}) : std::current_exception();
    }
    catch (...)
    {
        return std::current_exception();
    }
}

detail::TaskStateBase::~TaskStateBase()
{
    if (failure && !observed)
        ReportUnhandled(failure);
}

void detail::TaskStateBase::End(Status how)
{
    if (status != Status::Running)
        return;
    status = how;
    // Taken out first, as a resumed waiter may reach this state again while the loop runs.
    std::vector<Continuation> waiting = std::exchange(waiters, {});
    if (how == Status::Done)
        for (Continuation& waiter : waiting)
            waiter.Resume();
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    std::exception_ptr first;
    for (const Task<>& task : tasks)
    {
        // Settled does not throw, so the tasks after a failed one are still awaited.
        const Outcome<> outcome = co_await task.Settled();
        if (!first)
            first = outcome.failure;
    }
    if (first)
        std::rethrow_exception(first);
}
} // namespace tov
