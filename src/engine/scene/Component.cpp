/*
 * Runs a component's life from creation to destruction and ties its routines and timed calls to
 * the scheduler. Whatever changes a condition for running ends in UpdateLiveness, which compares
 * the new state with the last one and calls OnEnable or OnDisable only on a change. Retire is the
 * one way out and works once.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace tov
{
namespace
{
// Started at time 10 with a delay of 2 and a period of 1, calls fall due at 12, 13 and 14; one
// made late at 12.3 waits only 0.7 for the next. A period of 0 calls once.
Routine CallLater(float firstDelay, float period, std::function<void()> callback)
{
    // Counted from the start, so that frames do not add up to a drift.
    double due = Time::Now() + firstDelay;
    do
    {
        co_await Seconds(due - Time::Now());
        Guard(callback);
        due += period;
    } while (period > 0);
}
} // namespace

void Component::SetEnabled(bool enabled)
{
    _enabled = enabled;
    UpdateLiveness();
}

void Component::Remove()
{
    SetEnabled(false);
    World::Get().AtFrameEnd(*this, [this] { RemoveNow(); });
}

void Component::RemoveNow()
{
    if (_retiring)
        return;
    // OnDestroy may destroy the object as well, so a Ref is kept to test afterwards.
    const Ref<Object> object = _object;
    Retire();
    if (object)
        object->Detach(*this);
}

RoutineHandle Component::Start(Routine routine, std::string name)
{
    return Scheduler::Get().Start(*this, Runner::Kind::Routine, std::move(name), std::move(routine));
}

void Component::StopRoutines(std::string_view name)
{
    Scheduler::Get().Stop(*this, Runner::Kind::Routine, name);
}

RoutineHandle Component::Call(float firstDelay, float period, std::function<void()> callback, std::string name)
{
    return Scheduler::Get().Start(*this, Runner::Kind::Call, std::move(name),
                                  CallLater(firstDelay, period, std::move(callback)));
}

void Component::CancelCalls(std::string_view name)
{
    Scheduler::Get().Stop(*this, Runner::Kind::Call, name);
}

LifeId Component::WhileEnabled() const
{
    if (!_enabledLife)
        throw std::logic_error("Only a live component listens while enabled");
    return _enabledLife->Life();
}

bool Component::MayRun() const
{
    return _built && !_retiring && _object && _object->IsActiveInTree();
}

void Component::CreateIfDue()
{
    if (_created || !MayRun())
        return;
    _created = true;
    Guard([this] { OnCreate(); });
}

void Component::UpdateLiveness()
{
    const bool live = _created && _enabled && MayRun();
    if (live == _live)
        return;
    // Set before the callbacks, so a nested call from one of them compares against the new state.
    _live = live;
    if (live)
    {
        _enabledLife.emplace();
        World::Get().Enlist(*this);
    }
    else
        _enabledLife.reset();
    Guard([&] { live ? OnEnable() : OnDisable(); });
}

void Component::Retire()
{
    if (std::exchange(_retiring, true))
        return;
    // With _retiring already set, MayRun is false, so this disables a live component before
    // OnDestroy.
    UpdateLiveness();
    if (_created)
        Guard([this] { OnDestroy(); });
    World::Get().Unindex(*this);
    EndLife();
}
} // namespace tov
