#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/animation/Ease.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace tov
{

class Timeline;

// What a tween does when it reaches its end and has loops left.
enum class Loop
{
    Restart,
    BackAndForth, // Each way counts as one loop.
    Accumulate,   // Carries on from where it ended, as a wheel does.
};

// A handle on a running tween or sequence, made by the functions of Tweens.h. It need not be kept, and does nothing
// once its tween has ended. A tween takes its first step after the code that made it, so settings can be chained:
//
//     tween::Scale(icon, 1, 0.3f).From(0).SetEase(Ease::OutBack).OnComplete(*this, &Chest::Open);
//     co_await tween::Fade(group, 0, 0.2f);
class Tween
{
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<Timeline> timeline) : _timeline(std::move(timeline)) {}

    // Ease::OutQuad unless set; Ease::Linear for a sequence, a punch or a shake.
    Tween SetEase(Easing easing) const;
    // Waited once, before the first loop.
    Tween SetDelay(float seconds) const;
    // A negative count loops for ever.
    Tween SetLoops(int count, Loop loop = Loop::Restart) const;
    Tween Forever(Loop loop = Loop::Restart) const { return SetLoops(-1, loop); }
    // Makes the end value an offset from the start.
    Tween SetRelative() const;
    // Rounds the value to whole units.
    Tween SetSnapping(bool snapping = true) const;
    // Runs on when game time is slowed or stopped.
    Tween InRealTime() const;
    // A name to kill it by.
    Tween SetId(std::string id) const;
    // Makes it stop with this owner as well as with its target: for callbacks that capture `this`.
    Tween SetOwner(const Tracked& owner) const;

    // Jumps to this start value at once, even with a delay. Unless set, the start is read when the tween begins to
    // move.
    Tween From(float value) const { return From(Vec4(value)); }
    Tween From(Vec2 value) const { return From(Vec4(value, 0, 0)); }
    Tween From(Vec3 value) const { return From(Vec4(value, 0)); }
    Tween From(Color value) const { return From(Vec4(value.r, value.g, value.b, value.a)); }
    Tween From(Vec4 value) const;
    // Swaps the ends: jumps to the value given as the end, and goes back to the present one.
    Tween Backwards() const;

    // Callbacks add up, and run in order. One that throws is logged and harms no other tween.
    Tween OnStart(Callback callback) const; // After the delay.
    Tween OnUpdate(Callback callback) const;
    Tween OnLoop(Callback callback) const;     // At the end of each loop.
    Tween OnComplete(Callback callback) const; // Not when it is killed, or its target destroyed.
    // Skipped when the owner is gone by then. `callback` is a function or a method of the owner.
    template <class Owner, class Function>
    Tween OnComplete(Owner& owner, Function callback) const
    {
        return OnComplete(Bind<>(owner, std::move(callback)));
    }

    // False once it has completed or been killed.
    bool IsActive() const;
    // With the delay and every loop, in seconds.
    float Duration() const;
    void SetPaused(bool isPaused) const;
    // Stops it where it is; a punch or a shake goes back to rest.
    void Kill() const;
    // Jumps to the end and runs the callbacks. An endless tween stops at the end of a loop that goes forwards.
    void Complete() const;

    // In a task or a routine, waits until it has completed, been killed or lost its target.
    Wait operator co_await() const;

private:
    friend class TweenSequence;

    template <class Kind = Timeline, class Change>
    Tween Edit(Change change) const;

    std::weak_ptr<Timeline> _timeline;
};

// Tweens, pauses and calls laid out in time, and run as one tween. Lay it out first, then chain its settings:
//
//     tween::Sequence(*this).Then(tween::Move(card, slot, 0.4f)).With(tween::Scale(card, 1, 0.4f))
//         .Wait(0.2f).Call([this] { Reveal(); }).SetLoops(2);
class TweenSequence : public Tween
{
public:
    using Tween::Tween;

    // After everything so far. The tween must have been made in this frame, and now belongs to the sequence.
    TweenSequence Then(const Tween& tween) const;
    // At the same time as the last step added.
    TweenSequence With(const Tween& tween) const;
    TweenSequence At(float seconds, const Tween& tween) const;
    TweenSequence Wait(float seconds) const;
    TweenSequence Call(Callback callback) const;

private:
    template <class When>
    TweenSequence Add(const Tween& tween, When when) const;
};

} // namespace tov
