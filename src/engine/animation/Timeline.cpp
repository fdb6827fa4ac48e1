/*
 * Drives tweens and sequences by seeking to a time. Seek works out the loop, finishes the loops
 * before it, shows the moment through the subclass and runs callbacks on the way forward. A
 * sequence seeks its steps in the same way, and can also run them backwards.
 */
#include "engine/animation/Timeline.h"

#include <limits>

namespace tov
{
namespace
{

// Frame times do not add up exactly, and a tween of one second should not take a frame more for that.
constexpr double Tolerance = 1e-5;

} // namespace

Timeline::Timeline(LifeId target, double seconds) : _target(target), _length(seconds > 0 ? seconds : 0) {}

double Timeline::Duration() const
{
    return IsEndless() ? std::numeric_limits<double>::infinity() : _delay + _length * std::max(_loops, 1);
}

void Timeline::Seek(double time)
{
    const bool isAtEnd = time >= Duration() - Tolerance;
    // The clock starts at -1, so a first seek to 0 already counts as forward.
    time = isAtEnd ? Duration() : std::max(time, -1.0);
    const double previous = std::exchange(_time, time);
    const bool isForward = time > previous;
    if (!IsActive() || time == previous || std::max(time, previous) < _delay)
        return;
    if (!std::exchange(_hasBegun, true))
    {
        Begin();
        Run(_onStart);
    }

    const double played = std::max(time - _delay, 0.0);
    const bool loops = _length > 0 && std::isfinite(_length);
    // At the end, 3 loops of 2 seconds would give 6 / 2 = 3, one past the last index of 2.
    const int loop = !loops ? 0 : isAtEnd ? std::max(_loops, 1) - 1 : static_cast<int>(played / _length);
    // A long frame can span several loops. Going from 0.5 to 2.5 with loops of 1 second finishes
    // loops 0 and 1, callbacks included, before showing the middle of loop 2.
    FinishLoopsBefore(loop);
    ShowLoop(isAtEnd ? _length : loops ? played - loop * _length : played);
    if (!isForward)
    {
        if (time < _delay)
            Rewind();
        return;
    }

    Run(_onUpdate);
    if (!isAtEnd)
        return;
    Run(_onLoop);
    if (!IsActive())
        return;
    // Over before its callbacks run, so that they may kill the target's tweens and start new ones.
    _isEnded = !_isStep;
    for (const auto& callback : Callbacks(_onComplete))
        Guard(callback);
    if (!_isStep)
        End();
}

void Timeline::FinishLoopsBefore(int loop)
{
    while (_currentLoop < loop && IsActive())
    {
        ShowLoop(_length);
        Run(_onLoop);
        ++_currentLoop;
        // Back and forth, the next loop begins where this one ended, so nothing has to be put
        // back.
        if (_loop != Loop::BackAndForth && IsActive())
            Rewind();
    }
    _currentLoop = loop;
}

void Timeline::ShowLoop(double time)
{
    if (!IsActive())
        return;
    const bool isWayBack = _loop == Loop::BackAndForth && _currentLoop % 2 == 1;
    Show(isWayBack ? _length - time : time, _loop == Loop::Accumulate ? _currentLoop : 0);
}

float Timeline::BlendAt(double time) const
{
    return Evaluate(_easing, _length > 0 ? static_cast<float>(time / _length) : 1);
}

void Timeline::Run(const Callbacks& callbacks)
{
    // By index and by copy, since a callback may add another.
    for (size_t i = 0; i < callbacks.size() && IsActive(); ++i)
        Guard(Tween::Callback(callbacks[i]));
}

void Timeline::Complete()
{
    // Seeking runs callbacks, and one of them may call Complete again.
    if (std::exchange(_isCompleting, true))
        return;
    if (IsEndless())
    {
        const bool isWayBack = _loop == Loop::BackAndForth && _currentLoop % 2 == 1;
        // An endless timeline gets a last loop. On the way back in loop 1 this makes 3 loops, so
        // that it finishes in loop 2, which runs forward to the end value.
        _loops = _currentLoop + (isWayBack ? 2 : 1);
    }
    if (std::isfinite(Duration()))
        Seek(Duration());
    End();
}

void Timeline::End()
{
    _isEnded = true;
    OnEnded();
}

ValueTimeline::ValueTimeline(LifeId target, Access access, Vec4 to, float seconds)
    : Timeline(target, seconds), _access(std::move(access)), _to(to)
{
    _easing = Ease::OutQuad;
}

void ValueTimeline::StartFrom(Vec4 value)
{
    _from = value;
    _access.set(value);
}

// The present value becomes the end. At 5 with a relative 3, it starts from 8 and goes to 5; the
// flag is cleared so that Begin does not add again.
void ValueTimeline::SwapEnds()
{
    const Vec4 present = _from.value_or(_access.get());
    const Vec4 start = std::exchange(_isRelative, false) ? present + _to : _to;
    _to = present;
    StartFrom(start);
}

void ValueTimeline::Begin()
{
    // Read after the delay, so changes made to the value in the meantime count.
    if (!_from)
        _from = _access.get();
    if (_isRelative)
    {
        _to += *_from;
    }
    else if (_isAngles)
    {
        for (int axis = 0; axis < 3; ++axis)
            _to[axis] = (*_from)[axis] + AngleBetween((*_from)[axis], _to[axis]);
    }
}

void ValueTimeline::Show(double time, int laps)
{
    // Linear, half way through the loop after 2 laps, the blend is 2.5: from 0 to 10 that shows
    // 25.
    const float blend = BlendAt(time) + static_cast<float>(laps);
    Vec4 value = blend == 1 ? _to : *_from + (_to - *_from) * blend;
    if (_arcCount > 0 && time < _length)
    {
        const float arc = Wrap(static_cast<float>(time / _length * _arcCount), 1.f);
        // Peaks at the full height in the middle of an arc; a quarter of the way in it is 0.75 of
        // it.
        value.y += _arcHeight * 4 * arc * (1 - arc);
    }
    _access.set(_isSnapping ? glm::round(value) : value);
}

void SequenceTimeline::Insert(double start, std::shared_ptr<Timeline> step)
{
    step->_isStep = true;
    _lastStart = start;
    // The step's duration is read here once, so set its delay and loops before inserting it.
    _length = std::max(_length, start + step->Duration());
    _steps.insert(std::ranges::upper_bound(_steps, start, {}, &Step::start), {start, std::move(step)});
}

void SequenceTimeline::Extend(double seconds)
{
    _lastStart = _length;
    _length += std::max(seconds, 0.0);
}

void SequenceTimeline::Show(double time, int)
{
    const auto* ease = std::get_if<Ease>(&_easing);
    const bool isEven = (ease && *ease == Ease::Linear) || !std::isfinite(_length);
    // An easing may dip below 0, but a negative time would put steps back before their start.
    SeekSteps(isEven ? time : std::max(BlendAt(time) * _length, 0.0));
}

void SequenceTimeline::SeekSteps(double time)
{
    // Going back, the earliest step has the last word on a value that several of them change.
    const bool isForward = time >= std::exchange(_shownTime, time);
    for (size_t i = 0; i < _steps.size() && IsActive(); ++i)
    {
        // A copy keeps the timeline alive if a callback changes the steps.
        const Step step = _steps[isForward ? i : _steps.size() - 1 - i];
        step.timeline->Seek(time - step.start);
    }
}

void SequenceTimeline::OnEnded()
{
    for (const Step& step : std::vector(_steps))
        step.timeline->End();
}

} // namespace tov
