/*
 * Runs the routines that components start and resumes the tasks parked on a Wait, both from a pass
 * that runs for the update and again for the end of the frame. Start takes a routine through its
 * first step itself; later passes carry it on from wait to wait until it ends, is stopped or loses
 * its owner. Stopping only marks a runner, and the pass at the end of the frame erases it.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Component.h"

namespace tov
{
Runner::Runner(Component& owner, Kind kind, std::string name, Routine routine)
    : _owner(owner), _kind(kind), _name(std::move(name)), _routine(std::move(routine)), _epoch(owner._routineEpoch)
{
}

bool Runner::IsRunning() const
{
    // A routine also ends once its owner's epoch has moved on from the one noted at the start; a
    // call ignores the epoch.
    return !_stopped && _owner && (_kind == Kind::Call || _owner->_routineEpoch == _epoch);
}

RoutineHandle Scheduler::Start(Component& owner, Runner::Kind kind, std::string name, Routine routine)
{
    // The runner lives on the heap, so this reference holds even if the first step starts more
    // routines and the list grows.
    Runner& runner = *_runners.emplace_back(std::make_unique<Runner>(owner, kind, std::move(name), std::move(routine)));
    Advance(runner, false);
    return RoutineHandle(runner);
}

void Scheduler::Stop(const Component& owner, Runner::Kind kind, std::string_view name)
{
    for (const auto& runner : _runners)
        if (runner->_owner.Get() == &owner && runner->_kind == kind && (name.empty() || runner->_name == name))
            runner->Stop();
}

void Scheduler::Park(Wait& wait, detail::Continuation task)
{
    _parked.push_back({&wait, std::move(task)});
}

void Scheduler::Pass(bool atEndOfFrame)
{
    // By index: a step may start further routines.
    for (std::size_t i = 0, count = _runners.size(); i < count; ++i)
        Advance(*_runners[i], atEndOfFrame);
    if (atEndOfFrame)
        std::erase_if(_runners, [](const auto& runner) { return !runner->IsRunning(); });

    // Taken out first, so a task that parks again while resuming waits for the next pass.
    for (ParkedTask& parked : std::exchange(_parked, {}))
    {
        // Asked before the wait is read: a task that cannot resume is dropped without touching its
        // Wait.
        if (!parked.task.CanResume())
            continue;
        if (parked.wait->IsOver(atEndOfFrame))
            parked.task.Resume();
        else
            _parked.push_back(std::move(parked));
    }
}

void Scheduler::Advance(Runner& runner, bool atEndOfFrame)
{
    bool resumed = false;
    if (!Advance(runner, runner._routine, atEndOfFrame, resumed))
        return;
    runner.Stop();
    Guard([&] { runner._routine.await_resume(); });
}

// Runs a routine, through those it awaits, up to its next wait. True when it has ended.
bool Scheduler::Advance(Runner& runner, Routine& routine, bool atEndOfFrame, bool& resumed)
{
    Routine::promise_type& state = routine._handle.promise();
    while (!routine._handle.done())
    {
        if (!state.owner.CanResume())
            runner.Stop();
        if (!runner.IsRunning())
            return false;
        // Once something has been resumed in this pass, a wait met afterwards holds until the next
        // one, even if it is already over.
        if (state.wait && (resumed || !state.wait->IsOver(atEndOfFrame)))
            return false;
        // The innermost routine moves first; when it ends, the one awaiting it goes on in the same
        // pass, unless the runner was stopped meanwhile.
        if (state.inner && (!Advance(runner, *state.inner, atEndOfFrame, resumed) || !runner.IsRunning()))
            return false;
        // Cleared before resuming, because the routine sets one of them anew when it next
        // suspends.
        state.wait = nullptr;
        state.inner = nullptr;
        resumed = true;
        routine._handle.resume();
    }
    return true;
}
} // namespace tov
