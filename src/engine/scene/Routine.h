#pragma once

#include "core/Task.h"

#include <functional>

namespace tov
{
// Something to `co_await` in a routine or a task; made by the functions below.
struct Wait
{
    enum class Kind
    {
        Frame,
        EndOfFrame,
        Time,
        RealTime,
        Condition
    };

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        if constexpr (requires { handle.promise().wait; })
            handle.promise().wait = this;
        else
            Park(detail::Continuation(handle));
    }
    void await_resume() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }

    bool IsOver(bool atEndOfFrame);
    void Park(detail::Continuation task);

    Kind kind;
    std::int64_t sinceFrame;
    double until = 0;
    std::function<bool()> condition;
    // What the condition threw, for the waiter to receive.
    std::exception_ptr failure;
};

Wait NextFrame();
Wait EndOfFrame();
// These two take at least one frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
// Tested at once, then every frame.
Wait Until(std::function<bool()> condition);
// Real time, as a task.
Task<> Delay(int milliseconds);

// A frame-stepped flow that a component starts and that stops with it. It can await a Wait, a Task, a running
// routine's handle, or another Routine, which then runs as a part of it. Nothing runs until it is started or awaited.
class [[nodiscard]] Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        promise_type() = default;
        template <class Self, class... Rest>
        explicit promise_type(Self& self, Rest&...) : owner(self)
        {
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = owner.CurrentFailure(); }

        template <class T>
        auto await_transform(Task<T> task)
        {
            struct Awaiter : Wait
            {
                T await_resume() const { return task.Result(); }
                Task<T> task;
            };
            return Awaiter{Until([task] { return task.IsDone(); }), task};
        }
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable)
        {
            return std::forward<Awaitable>(awaitable);
        }

        detail::CoroutineOwner owner;
        // While suspended, one of these two says on what.
        Wait* wait = nullptr;
        Routine* inner = nullptr;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    ~Routine()
    {
        if (_handle)
            _handle.destroy();
    }

    bool await_ready() const { return false; }
    // A task cannot await a routine directly: it awaits `Start(routine)`.
    void await_suspend(Handle outer) { outer.promise().inner = this; }
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

class Runner;

// Names a started routine or a delayed call. Awaiting it waits until that has ended or was stopped.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<Runner> runner) : _runner(runner) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop() const;
    Wait operator co_await() const;

private:
    Ref<Runner> _runner;
};
} // namespace tov
