#pragma once

#include "core/Event.h"
#include "core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

#include <memory>
#include <optional>
#include <string>

namespace tov
{
// A piece of behaviour on an object. A callback that throws is logged, and the game goes on.
//
// OnCreate comes once, when the object is first active and its whole template is built; all of a template's components
// are created, then enabled, and only then started. OnDestroy comes only after an OnCreate.
class Component : public Tracked, public std::enable_shared_from_this<Component>
{
public:
    // Throws once the object is destroyed.
    Object& GetObject() const { return *_object; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an active object: between OnEnable and OnDisable.
    bool IsLive() const { return _live; }
    // Takes this component off its object, at the end of the frame or at once.
    void Remove();
    void RemoveNow();

    // Runs the routine's first step now. It stops when this object is deactivated or this component destroyed; one
    // started on an object that is already hidden does run.
    RoutineHandle Start(Routine routine, std::string name = {});
    // Those started under that name, or all.
    void StopRoutines(std::string_view name = {});

    // Calls a method of the derived class, or any callable, later. Only destruction or cancelling stops it.
    template <class Listener>
    RoutineHandle After(float seconds, Listener listener, std::string name = {})
    {
        return Every(seconds, 0, std::move(listener), std::move(name));
    }
    template <class Listener>
    RoutineHandle Every(float firstDelay, float period, Listener listener, std::string name = {})
    {
        return Call(firstDelay, period, Bind<>(SelfFor(listener), listener), std::move(name));
    }
    // Those made under that name, or all.
    void CancelCalls(std::string_view name = {});

    // Listens to an event, with a method of the derived class or any callable, until this component is next disabled
    // or destroyed; meant for OnEnable, or a flow while it is live. Throws unless it is live.
    template <class Event, class Listener>
    Subscription ListenWhileEnabled(Event& event, Listener listener)
    {
        auto& self = SelfFor(listener);
        return event.Add(WhileEnabled(), self, std::move(listener));
    }
    // The same with a method of another owner: it lapses too when that owner goes.
    template <class Event, class Owner, class Listener>
    Subscription ListenWhileEnabled(Event& event, Owner& owner, Listener listener)
    {
        return event.Add(WhileEnabled(), owner, std::move(listener));
    }
    // A life that ends when this component is next disabled or destroyed, for what else takes one, as the database's
    // listeners do. Throws unless it is live.
    LifeId WhileEnabled() const;

protected:
    // Within one template or activation, a lower order is created and enabled first.
    virtual int CreationOrder() const { return 0; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Before the first frame step.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    // These three come at once, also on an object that is inactive or still being built.
    virtual void OnAttach() {}
    virtual void OnParentChanged(Keep) {}
    // A child was added, removed, reordered, shown or hidden.
    virtual void OnChildrenChanged() {}

private:
    friend class Object;
    friend class Runner;
    friend class World;
    enum Step : std::uint8_t
    {
        FixedStep,
        FrameStep,
        LateStep,
        StepCount
    };

    // Override these; never call them. A component that does not is stepped only once.
    virtual void OnFixedUpdate() { _wantsStep[FixedStep] = false; }
    virtual void OnUpdate() { _wantsStep[FrameStep] = false; }
    virtual void OnLateUpdate() { _wantsStep[LateStep] = false; }

    template <class Self, class Method>
    Self& SelfFor(Method Self::*)
    {
        return static_cast<Self&>(*this);
    }
    Component& SelfFor(const auto&) { return *this; }
    RoutineHandle Call(float firstDelay, float period, std::function<void()> callback, std::string name);

    bool MayRun() const;
    void CreateIfDue();
    void UpdateLiveness();
    void Retire();

    Ref<Object> _object;
    // Begins before OnEnable and ends before OnDisable.
    std::optional<Tracked> _enabledLife;
    std::uint64_t _serial = 0;
    std::size_t _typeSlot = 0;
    int _routineEpoch = 0;
    bool _enabled = true;
    bool _built = false;
    bool _created = false;
    bool _started = false;
    bool _live = false;
    bool _retiring = false;
    bool _wantsStep[StepCount] = {true, true, true};
    bool _listedFor[StepCount] = {};
};
} // namespace tov
