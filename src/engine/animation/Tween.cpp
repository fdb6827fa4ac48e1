/*
 * Turns chained calls on a light handle into changes to a shared timeline. The handle holds a weak
 * pointer, so keeping one does not keep its tween alive, and copies all refer to the same
 * timeline. Setters, pausing, killing and completing go through Edit, which drops the change once
 * the timeline is gone or over. A sequence uses the same path to reach its own timeline, then
 * works out where each step begins from what has been laid out so far.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/Timeline.h"

namespace tov
{

// Locking an expired pointer and casting to the wrong kind both give null, so a call such as From
// on a sequence changes nothing and the chain goes on. `change` runs before this returns, which is
// why the lambdas below may capture parameters by reference and move from them.
template <class Kind, class Change>
Tween Tween::Edit(Change change) const
{
    const auto timeline = std::dynamic_pointer_cast<Kind>(_timeline.lock());
    if (timeline && timeline->IsActive())
        change(*timeline);
    return *this;
}

Tween Tween::SetEase(Easing easing) const
{
    return Edit([&](Timeline& timeline) { timeline._easing = std::move(easing); });
}

Tween Tween::SetDelay(float seconds) const
{
    return Edit([&](Timeline& timeline) { timeline._delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, Loop loop) const
{
    return Edit([&](Timeline& timeline) {
        timeline._loops = count;
        timeline._loop = loop;
    });
}

Tween Tween::SetRelative() const
{
    return Edit<ValueTimeline>([](ValueTimeline& timeline) { timeline._isRelative = true; });
}

Tween Tween::SetSnapping(bool snapping) const
{
    return Edit([&](Timeline& timeline) { timeline._isSnapping = snapping; });
}

Tween Tween::InRealTime() const
{
    return Edit([](Timeline& timeline) { timeline._inRealTime = true; });
}

Tween Tween::SetId(std::string id) const
{
    return Edit([&](Timeline& timeline) { timeline._id = std::move(id); });
}

Tween Tween::SetOwner(const Tracked& owner) const
{
    return Edit([&](Timeline& timeline) { timeline._owner = owner.Life(); });
}

Tween Tween::From(Vec4 value) const
{
    return Edit<ValueTimeline>([&](ValueTimeline& timeline) { timeline.StartFrom(value); });
}

Tween Tween::Backwards() const
{
    return Edit<ValueTimeline>([](ValueTimeline& timeline) { timeline.SwapEnds(); });
}

Tween Tween::OnStart(Callback callback) const
{
    return Edit([&](Timeline& timeline) { timeline._onStart.push_back(std::move(callback)); });
}

Tween Tween::OnUpdate(Callback callback) const
{
    return Edit([&](Timeline& timeline) { timeline._onUpdate.push_back(std::move(callback)); });
}

Tween Tween::OnLoop(Callback callback) const
{
    return Edit([&](Timeline& timeline) { timeline._onLoop.push_back(std::move(callback)); });
}

Tween Tween::OnComplete(Callback callback) const
{
    // Calling an empty std::function throws, so an empty callback is not stored. After passes its
    // callback through here too.
    if (!callback)
        return *this;
    return Edit([&](Timeline& timeline) { timeline._onComplete.push_back(std::move(callback)); });
}

bool Tween::IsActive() const
{
    const auto timeline = _timeline.lock();
    return timeline && timeline->IsActive();
}

// Unlike IsActive, this still gives the length of an ended timeline while something holds it; it
// is 0 once the timeline is freed.
float Tween::Duration() const
{
    const auto timeline = _timeline.lock();
    return timeline ? static_cast<float>(timeline->Duration()) : 0;
}

void Tween::SetPaused(bool isPaused) const
{
    Edit([&](Timeline& timeline) { timeline._isPaused = isPaused; });
}

void Tween::Kill() const
{
    Edit([](Timeline& timeline) { timeline.End(); });
}

void Tween::Complete() const
{
    Edit([](Timeline& timeline) { timeline.Complete(); });
}

Wait Tween::operator co_await() const
{
    // The condition owns a copy of the handle, so awaiting a temporary tween works.
    return Until([tween = *this] { return !tween.IsActive(); });
}

template <class When>
TweenSequence TweenSequence::Add(const Tween& tween, When when) const
{
    // `when` sees the sequence before the step goes in, so Length and LastStart do not count the
    // new step.
    if (auto step = tween._timeline.lock())
        Edit<SequenceTimeline>([&](SequenceTimeline& sequence) { sequence.Insert(when(sequence), std::move(step)); });
    return *this;
}

TweenSequence TweenSequence::Then(const Tween& tween) const
{
    return Add(tween, [](const SequenceTimeline& sequence) { return sequence.Length(); });
}

TweenSequence TweenSequence::With(const Tween& tween) const
{
    return Add(tween, [](const SequenceTimeline& sequence) { return sequence.LastStart(); });
}

TweenSequence TweenSequence::At(float seconds, const Tween& tween) const
{
    return Add(tween, [seconds](const SequenceTimeline&) { return seconds; });
}

TweenSequence TweenSequence::Wait(float seconds) const
{
    Edit<SequenceTimeline>([&](SequenceTimeline& sequence) { sequence.Extend(seconds); });
    // Edit gives back a plain Tween; returning this handle keeps Then, With and the like available
    // to the chain.
    return *this;
}

TweenSequence TweenSequence::Call(Callback callback) const
{
    Edit<SequenceTimeline>([&](SequenceTimeline& sequence) {
        // A step of no length whose completion is the call. It goes straight to the sequence,
        // never to the Tweener, and shares the sequence's target.
        auto call = std::make_shared<Timeline>(sequence._target, 0);
        call->_onComplete.push_back(std::move(callback));
        sequence.Insert(sequence.Length(), std::move(call));
    });
    return *this;
}

} // namespace tov
