#pragma once

#include <functional>
#include <utility>

namespace tov
{
// Puts every PerRun back to its first value. The engine calls this when it shuts down.
void ResetPerRunState();

namespace detail
{
void AddPerRunReset(std::function<void()> reset);
}

// A static variable that starts afresh with each run of the game, also when one process runs it several times:
// `static inline PerRun<bool> _isLoading{true};`
template <class T>
class PerRun
{
public:
    PerRun()
    {
        detail::AddPerRunReset([this] { _value = T{}; });
    }
    explicit PerRun(T first) : _value(first)
    {
        detail::AddPerRunReset([this, first] { _value = first; });
    }
    PerRun(const PerRun&) = delete;

    PerRun& operator=(T value)
    {
        _value = std::move(value);
        return *this;
    }
    operator const T&() const { return _value; }
    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    T _value{};
};
} // namespace tov
