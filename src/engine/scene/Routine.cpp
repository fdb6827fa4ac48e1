/*
 * Builds the waits that coroutines can await and decides when each is over. A wait records the
 * frame it began in and is parked with the scheduler; IsOver then tests it against the clock, the
 * frame or a condition.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"

namespace tov
{
Wait NextFrame()
{
    return {Wait::Kind::Frame, Time::Frame()};
}

Wait EndOfFrame()
{
    return {Wait::Kind::EndOfFrame, Time::Frame()};
}

Wait Seconds(double seconds)
{
    return {Wait::Kind::Time, Time::Frame(), Time::Now() + seconds};
}

Wait RealSeconds(double seconds)
{
    return {Wait::Kind::RealTime, Time::Frame(), Time::RealNow() + seconds};
}

Wait Until(std::function<bool()> condition)
{
    return {Wait::Kind::Condition, Time::Frame(), 0, std::move(condition)};
}

Task<> Delay(int milliseconds)
{
    co_await RealSeconds(milliseconds / 1000.0);
}

bool Wait::IsOver(bool atEndOfFrame)
{
    // Sums of frame lengths miss a round duration by a hair.
    constexpr double Tolerance = 1e-4;
    // End-of-frame waits finish only in that pass, and all others only outside it.
    if (atEndOfFrame || kind == Kind::EndOfFrame)
        return atEndOfFrame && kind == Kind::EndOfFrame;
    // Even Seconds(0) lasts until another frame, so a loop around it cannot spin within one.
    if (Time::Frame() == sinceFrame)
        return false;
    if (kind == Kind::Time || kind == Kind::RealTime)
        return (kind == Kind::Time ? Time::Now() : Time::RealNow()) + Tolerance >= until;
    try
    {
        return kind == Kind::Frame || condition();
    }
    catch (...)
    {
        // A condition that throws ends the wait and leaves its exception in failure.
        failure = std::current_exception();
        return true;
    }
}

void Wait::Park(detail::Continuation task)
{
    if (Scheduler::Exists())
        Scheduler::Get().Park(*this, std::move(task));
}

void Routine::await_resume() const
{
    if (_handle.promise().failure)
        std::rethrow_exception(_handle.promise().failure);
}

bool RoutineHandle::IsRunning() const
{
    return _runner && _runner->IsRunning();
}

void RoutineHandle::Stop() const
{
    if (_runner)
        _runner->Stop();
}

Wait RoutineHandle::operator co_await() const
{
    // The condition keeps its own copy of the handle. An empty handle counts as not running, so
    // waiting on it ends at the first check in a later frame.
    return Until([handle = *this] { return !handle.IsRunning(); });
}
} // namespace tov
