#pragma once

#include "core/Log.h"
#include "engine/scene/World.h"

namespace tov
{
// Base of a manager with at most one live instance. The first to be created keeps the slot, and a later one removes its
// whole object. A subclass that overrides OnCreate calls this one too.
template <class T>
class Singleton : public Component
{
public:
    // Before the slot is claimed this searches the loaded scenes, inactive objects included. Warns when there is none.
    static Ref<T> Instance()
    {
        if (!Exists())
            log::Warning("Singleton : cant find component of type : {} in the current scene.",
                         detail::TargetTypeIn(__PRETTY_FUNCTION__));
        return _instance;
    }
    // The same search without the warning.
    static bool Exists()
    {
        if (!_instance)
            _instance = World::Get().Find<T>(Inactive::Include);
        return static_cast<bool>(_instance);
    }

protected:
    void OnCreate() override
    {
        if (!_instance)
            _instance = static_cast<T*>(this);
        else if (_instance.Get() != this)
            GetObject().Destroy();
    }

private:
    static inline Ref<T> _instance;
};

// Base of a component that makes itself the current instance when it sees fit. Until then, and once it is destroyed,
// Instance is empty.
template <class T>
class Current : public Component
{
public:
    static Ref<T> Instance() { return _instance; }

protected:
    void BecomeInstance() { _instance = static_cast<T*>(this); }

private:
    static inline Ref<T> _instance;
};
} // namespace tov
