#pragma once

#include "core/Coroutine.h"
#include "core/Failure.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tov
{
template <class T = void>
class Task;

namespace detail
{
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

struct TaskStateBase
{
    enum class Status
    {
        Running,
        Done,
        Abandoned
    };

    ~TaskStateBase();
    // Resumes the waiters, or destroys them when the task was abandoned.
    void End(Status how);

    Status status = Status::Running;
    std::exception_ptr failure;
    bool observed = false;
    std::vector<Continuation> waiters;
};

template <class T>
struct TaskState : TaskStateBase
{
    std::optional<Stored<T>> value;
};

// The writing end of a task. Whatever was stored is published when it goes.
template <class T>
struct TaskProducer
{
    TaskProducer() = default;
    TaskProducer(const TaskProducer&) = delete;
    ~TaskProducer() { Publish(); }

    void Publish()
    {
        using enum TaskStateBase::Status;
        const auto held = state;
        held->End(held->value || held->failure ? Done : Abandoned);
    }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <class T>
struct TaskReturn : TaskProducer<T>
{
    void return_value(T value) { this->state->value.emplace(std::move(value)); }
};

template <>
struct TaskReturn<void> : TaskProducer<void>
{
    void return_void() { state->value.emplace(); }
};

template <class T>
struct TaskAwaiter
{
    bool await_ready() const { return state->status == TaskStateBase::Status::Done; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        Continuation waiter(handle);
        if (state->status == TaskStateBase::Status::Running)
            state->waiters.push_back(std::move(waiter));
    }

    std::shared_ptr<TaskState<T>> state;
};
} // namespace detail

// How a task ended, for callers that handle a failure in line instead of catching it.
template <class T = void>
struct Outcome
{
    std::optional<detail::Stored<T>> value;
    std::exception_ptr failure;

    explicit operator bool() const { return !failure; }
    bool IsCancelled() const { return failure && IsCancellation(failure); }
    std::string Error() const { return failure ? Describe(failure) : std::string(); }
    const detail::Stored<T>& operator*() const { return value.value(); }
    const detail::Stored<T>* operator->() const { return &value.value(); }
};

// An operation that starts at once and may be awaited any number of times, or not at all.
//
// A member coroutine of a component (or of anything else shared from itself) keeps that memory alive and runs on after
// the component is destroyed; if it then touches a destroyed object it ends as cancelled. A member coroutine of any
// other Tracked is dropped with its owner. A failure that nobody awaits is logged. A task that can no longer finish
// drops its waiters.
template <class T>
class Task
{
public:
    struct promise_type : detail::TaskReturn<T>
    {
        promise_type() = default;
        template <class Self, class... Rest>
        explicit promise_type(Self& self, Rest&...) : owner(self)
        {
        }

        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->failure = owner.CurrentFailure(); }

        detail::CoroutineOwner owner;
    };

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    static Task Done(detail::Stored<T> value = {})
    {
        detail::TaskProducer<T> producer;
        producer.state->value.emplace(std::move(value));
        return Task(producer.state);
    }
    template <class Error>
    static Task Failed(Error error)
    {
        detail::TaskProducer<T> producer;
        producer.state->failure = std::make_exception_ptr(std::move(error));
        return Task(producer.state);
    }

    bool IsDone() const { return _state->status == detail::TaskStateBase::Status::Done; }
    bool HasFailed() const { return IsDone() && _state->failure; }
    // The value of a finished task, or its failure thrown.
    T Result() const
    {
        _state->observed = true;
        if (_state->failure)
            std::rethrow_exception(_state->failure);
        if constexpr (!std::is_void_v<T>)
            return _state->value.value();
    }
    // Says that nobody cares whether this fails, so that it is not logged.
    void IgnoreFailure() const { _state->observed = true; }

    auto operator co_await() const
    {
        struct Awaiter : detail::TaskAwaiter<T>
        {
            T await_resume() const { return Task(this->state).Result(); }
        };
        return Awaiter{{_state}};
    }

    // `co_await task.Settled()` yields an Outcome and never throws.
    auto Settled() const
    {
        struct Awaiter : detail::TaskAwaiter<T>
        {
            Outcome<T> await_resume() const { return {this->state->value, this->state->failure}; }
        };
        IgnoreFailure();
        return Awaiter{{_state}};
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

// Ends a task from outside a coroutine. Copies share the task; the first end counts, and waiters resume inside it.
template <class T = void>
class TaskSource
{
public:
    Task<T> GetTask() const { return Task<T>(_producer->state); }
    bool IsDone() const { return GetTask().IsDone(); }

    void Complete(detail::Stored<T> value = {}) const
    {
        if (IsDone())
            return;
        _producer->state->value.emplace(std::move(value));
        _producer->Publish();
    }
    void Fail(std::exception_ptr failure) const
    {
        if (IsDone())
            return;
        _producer->state->failure = std::move(failure);
        _producer->Publish();
    }
    template <std::derived_from<std::exception> Error>
    void Fail(Error error) const
    {
        Fail(std::make_exception_ptr(std::move(error)));
    }
    void Cancel() const { Fail(std::make_exception_ptr(Cancelled{})); }

private:
    std::shared_ptr<detail::TaskProducer<T>> _producer = std::make_shared<detail::TaskProducer<T>>();
};

// Calls off the flows that wait through it: once Cancel is called, each of their waits ends as cancelled at once, even
// when what it waited for finishes afterwards. What was waited for goes on, or is dropped, on its own. Copies share one
// state.
class Cancellation
{
public:
    void Cancel() const
    {
        if (std::exchange(_state->cancelled, true))
            return;
        for (const std::weak_ptr<const Stop>& waiting : std::exchange(_state->waiting, {}))
            if (const std::shared_ptr<const Stop> stop = waiting.lock())
                (*stop)();
    }
    bool IsCancelled() const { return _state->cancelled; }

    template <class T>
    Task<T> Unless(Task<T> task) const
    {
        TaskSource<T> ending;
        if (IsCancelled())
            ending.Cancel();
        else
        {
            // The forwarding flow holds the only strong hold on the stop, so a wait that can no longer end is dropped.
            const auto stop = std::make_shared<const Stop>([ending] { ending.Cancel(); });
            std::erase_if(_state->waiting, [](const std::weak_ptr<const Stop>& waiting) { return waiting.expired(); });
            _state->waiting.push_back(stop);
            Forward(std::move(task), ending, stop);
        }
        return ending.GetTask();
    }

private:
    using Stop = std::function<void()>;
    struct State
    {
        bool cancelled = false;
        std::vector<std::weak_ptr<const Stop>> waiting;
    };

    // Once the wait has been cancelled, the end of the task changes nothing.
    template <class T>
    static Task<> Forward(Task<T> task, TaskSource<T> ending, std::shared_ptr<const Stop>)
    {
        const Outcome<T> outcome = co_await task.Settled();
        if (!outcome)
            ending.Fail(outcome.failure);
        else if constexpr (std::is_void_v<T>)
            ending.Complete();
        else
            ending.Complete(*outcome);
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// Ends when all have ended, with the first failure if there was one. A braced list starts its tasks in order.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<> WithoutResult(Task<T> task)
{
    co_await task;
}
} // namespace tov
