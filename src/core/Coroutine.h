#pragma once

#include "core/Ref.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace tov::detail
{
// What a member coroutine knows of the object it runs on.
class CoroutineOwner
{
public:
    CoroutineOwner() = default;
    template <class Self>
    explicit CoroutineOwner(Self& self)
    {
        if constexpr (requires { self.weak_from_this(); })
            _memory = self.weak_from_this().lock();
        if constexpr (requires { static_cast<const Tracked*>(&self); })
            _life = static_cast<const Tracked&>(self).Life();
    }

    bool IsGone() const { return _life.IsSet() && !_life.IsAlive(); }
    // False once the owner's memory has been released: the coroutine must not run again.
    bool CanResume() const { return _memory || !IsGone(); }
    // The exception being handled. Touching a destroyed object after the owner has gone counts as a cancellation.
    std::exception_ptr CurrentFailure() const;

private:
    LifeId _life;
    std::shared_ptr<const void> _memory;
};

// Sole hold on a suspended coroutine: it is either resumed or, when the hold is dropped, destroyed.
class Continuation
{
public:
    template <class Promise>
    explicit Continuation(std::coroutine_handle<Promise> handle) : _handle(handle), _owner(&handle.promise().owner)
    {
    }
    Continuation(Continuation&& other) noexcept : _handle(std::exchange(other._handle, {})), _owner(other._owner) {}
    Continuation& operator=(Continuation&& other) noexcept
    {
        std::swap(_handle, other._handle);
        std::swap(_owner, other._owner);
        return *this;
    }
    ~Continuation()
    {
        if (_handle)
            _handle.destroy();
    }

    bool CanResume() const { return _owner->CanResume(); }
    void Resume()
    {
        if (CanResume())
            std::exchange(_handle, {}).resume();
    }

private:
    std::coroutine_handle<> _handle;
    const CoroutineOwner* _owner;
};
} // namespace tov::detail
