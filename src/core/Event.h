#pragma once

#include "core/Failure.h"
#include "core/Ref.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace tov
{
// Makes a callback from a method of `owner`, or from any callable, that does nothing once `life` has ended or the
// owner is destroyed. The listener may take all the arguments or none, and may return a Task.
template <class... Args, class Owner, class Listener>
std::function<void(Args...)> Bind(LifeId life, Owner& owner, Listener listener)
{
    return [life, ownerLife = owner.Life(), self = &owner, listener = std::move(listener)](Args... args) mutable {
        if (!life.IsAlive() || !ownerLife.IsAlive())
            return;
        if constexpr (!std::is_member_function_pointer_v<Listener>)
        {
            (void)self;
            if constexpr (std::is_invocable_v<Listener&, Args&...>)
                listener(args...);
            else
                listener();
        }
        else if constexpr (std::is_invocable_v<Listener, Owner*, Args&...>)
            (self->*listener)(args...);
        else
            (self->*listener)();
    };
}

// The same, for as long as the owner lives.
template <class... Args, class Owner, class Listener>
std::function<void(Args...)> Bind(Owner& owner, Listener listener)
{
    return Bind<Args...>(owner.Life(), owner, std::move(listener));
}

// Names one listener of an event, for removing it.
enum class Subscription : std::uint64_t
{
    None
};

namespace detail
{
// The listeners of an event, whatever its arguments.
class ListenerList
{
public:
    using MethodKey = std::array<std::uintptr_t, 2>;
    struct Entry
    {
        Subscription id = Subscription::None;
        // It lapses when this ends, which may be before its owner goes.
        LifeId life;
        LifeId owner;
        MethodKey method{};
        bool removed = false;

        bool IsLive() const { return life.IsAlive() && owner.IsAlive(); }
    };

    void Remove(Subscription subscription);
    // Removes every listener of that owner, whatever life it was given.
    void Remove(const Tracked& owner);
    // Removes the listener last added with that method.
    template <class Method>
    void Remove(const Tracked& owner, Method method)
    {
        RemoveMethod(owner.Life(), std::bit_cast<MethodKey>(method));
    }
    void Clear();
    bool HasListeners() const;

protected:
    Subscription Append(std::shared_ptr<Entry> entry);

    std::vector<std::shared_ptr<Entry>> _entries;

private:
    void RemoveMethod(LifeId owner, MethodKey method);
    void RemoveIf(const std::function<bool(const Entry&)>& matches);
};
} // namespace detail

// Calls its listeners in the order they were added. A listener lapses with its owner, and is called twice when added
// twice. A raise goes over the listeners as they were when it began: one removed during it is still called in it, and
// one added during it waits for the next. One that throws is logged and the others still run.
template <class... Args>
class Event : public detail::ListenerList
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
        entry->call = Bind<Args...>(life, owner, std::move(listener));
        return Append(std::move(entry));
    }

    void Raise(Args... args) const
    {
        // A copy, since a listener may change the list or destroy the event.
        const auto entries = _entries;
        for (const auto& entry : entries)
            Guard([&] { static_cast<Callable&>(*entry).call(args...); });
    }

private:
    struct Callable : Entry
    {
        std::function<void(Args...)> call;
    };
};
} // namespace tov
