#pragma once

#include "core/Service.h"
#include "engine/scene/Routine.h"

#include <string>

namespace tov
{
class Component;

// One started routine or delayed call.
class Runner : public Tracked
{
public:
    // A routine stops when its object is hidden; a delayed call only when its component is destroyed.
    enum class Kind
    {
        Routine,
        Call
    };

    Runner(Component& owner, Kind kind, std::string name, Routine routine);

    bool IsRunning() const;
    void Stop() { _stopped = true; }

private:
    friend class Scheduler;

    Ref<Component> _owner;
    Kind _kind;
    std::string _name;
    Routine _routine;
    // The owner's count of interruptions when this began.
    int _epoch;
    bool _stopped = false;
};

// Steps the routines, and resumes the tasks that wait on frames or time.
class Scheduler : public Service<Scheduler>
{
public:
    // Runs the first step at once.
    RoutineHandle Start(Component& owner, Runner::Kind kind, std::string name, Routine routine);
    // An empty name stands for all.
    void Stop(const Component& owner, Runner::Kind kind, std::string_view name);
    void Park(Wait& wait, detail::Continuation task);

    void Update() { Pass(false); }
    void EndFrame() { Pass(true); }

private:
    struct ParkedTask
    {
        Wait* wait;
        detail::Continuation task;
    };

    void Pass(bool atEndOfFrame);
    static void Advance(Runner& runner, bool atEndOfFrame);
    static bool Advance(Runner& runner, Routine& routine, bool atEndOfFrame, bool& resumed);

    std::vector<std::unique_ptr<Runner>> _runners;
    std::vector<ParkedTask> _parked;
};
} // namespace tov
