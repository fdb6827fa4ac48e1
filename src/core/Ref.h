#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace tov
{
namespace detail
{
extern std::uint32_t* generations;
[[noreturn]] void ThrowEmptyRef(bool wasSet, const char* signature);
} // namespace detail

// Names one lifetime by slot and generation. It may be kept and tested long after that life has ended.
struct LifeId
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsSet() const { return generation != 0; }
    bool IsAlive() const { return IsSet() && detail::generations[slot] == generation; }
    bool operator==(const LifeId&) const = default;
};

// Base of whatever a Ref can point at or a subscription can belong to. For the game's thread only.
class Tracked
{
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    LifeId Life() const { return _life; }
    bool IsDestroyed() const { return !_life.IsAlive(); }

protected:
    // Empties every Ref to this, ahead of the release of its memory.
    void EndLife();

private:
    LifeId _life;
};

// Thrown on use of a Ref whose target is gone. It is no std::exception, so a handler for failures lets it pass.
struct DeadReference
{
    const char* signature;
};

// A weak handle that reads as empty once its target is destroyed. Using an empty one throws.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->Life() : LifeId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other.Life())
    {
    }

    T* Get() const { return _life.IsAlive() ? _target : nullptr; }
    LifeId Life() const { return _life; }
    explicit operator bool() const { return _life.IsAlive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!_life.IsAlive()) [[unlikely]]
            detail::ThrowEmptyRef(_life.IsSet(), __PRETTY_FUNCTION__);
        return _target;
    }

    // The same target as a derived type; empty when it is not one.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(Get());
    }

    // All empty handles are equal, whether they were never set or their target is gone.
    friend bool operator==(const Ref& left, const Ref& right) { return left.Get() == right.Get(); }

private:
    T* _target = nullptr;
    LifeId _life;
};
} // namespace tov
