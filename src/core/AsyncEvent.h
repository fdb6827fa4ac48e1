#pragma once

#include "core/Event.h"
#include "core/Task.h"

namespace tov
{
// An event whose raiser waits for its listeners. Each listener is called in the order it was added and runs until its
// first wait; then Raise waits for all of them together, and fails with the first failure among them.
//
//     OnStarted.Add(*this, &Center::TaskStarted);      // Task<> Center::TaskStarted(Ref<VolunteersTaskData>)
//     co_await OnStarted.Raise(task);
//
// A listener may also return nothing. Like an Event's, it lapses with its owner, and a raise goes over the listeners as
// they were when it began: one removed during it is still called in it, and one added during it waits for the next.
template <class... Args>
class AsyncEvent : public detail::ListenerList
{
public:
    template <class Owner, class Listener>
    Subscription Add(Owner& owner, Listener listener)
    {
        return Add(owner.Life(), owner, std::move(listener));
    }
    // A listener that lapses when `life` ends or its owner is destroyed, whichever comes first.
    template <class Owner, class Listener>
    Subscription Add(LifeId life, Owner& owner, Listener listener)
    {
        auto entry = std::make_shared<Callable>();
        entry->life = life;
        entry->owner = owner.Life();
        if constexpr (std::is_member_function_pointer_v<Listener>)
            entry->method = std::bit_cast<MethodKey>(listener);
        entry->call = [life, ownerLife = owner.Life(), self = &owner,
                       listener = std::move(listener)](Args... args) -> Task<> {
            if (!life.IsAlive() || !ownerLife.IsAlive())
                return Task<>::Done();
            if constexpr (std::is_member_function_pointer_v<Listener>)
                return AsTask([&] { return (self->*listener)(args...); });
            else
            {
                static_cast<void>(self);
                return AsTask([&] { return listener(args...); });
            }
        };
        return Append(std::move(entry));
    }

    Task<> Raise(Args... args) const
    {
        std::vector<Task<>> waits;
        const auto entries = _entries;
        for (const auto& entry : entries)
            waits.push_back(static_cast<Callable&>(*entry).call(args...));
        return WhenAll(std::move(waits));
    }

private:
    struct Callable : Entry
    {
        std::function<Task<>(Args...)> call;
    };

    template <class Call>
    static Task<> AsTask(Call call)
    {
        try
        {
            using Result = std::invoke_result_t<Call>;
            if constexpr (std::is_void_v<Result>)
            {
                call();
                return Task<>::Done();
            }
            else if constexpr (std::same_as<Result, Task<>>)
                return call();
            else
                return WithoutResult(call());
        }
        catch (...)
        {
            TaskSource<> failed;
            failed.Fail(std::current_exception());
            return failed.GetTask();
        }
    }
};
} // namespace tov
