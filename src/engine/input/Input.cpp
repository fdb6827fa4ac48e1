/*
 * Turns queued pointer, wheel and key events into the state that one frame sees. BeginFrame clears
 * what belonged to the last frame, then applies events from the front of the queue until one is
 * refused. That event and those behind it wait for the next frame, in their order.
 */
#include "engine/input/Input.h"

#include "engine/input/Screen.h"
#include "engine/scene/Time.h"

#include <functional>

namespace tov
{
void Input::ReleaseAll()
{
    _queue.clear();
    for (const Touch& touch : _touches)
        Feed(PointerInput{PointerInput::Action::Cancel, touch.position, touch.id});
    _held.clear();
}

void Input::BeginFrame()
{
    // Finished touches go first, as the reset below would make them look stationary.
    std::erase_if(_touches, std::mem_fn(&Touch::IsOver));
    for (Touch& touch : _touches)
    {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    _wheel = 0;
    _pressed.clear();
    _keystrokes.clear();

    while (!_queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, _queue.front()))
        _queue.pop_front();
    if (!_touches.empty())
        _pointer = _touches[0].position;
}

bool Input::Apply(const PointerInput& pointer)
{
    using enum PointerInput::Action;
    const auto touch = std::ranges::find(_touches, pointer.id, &Touch::id);
    if (touch == _touches.end())
    {
        // Text typed before a click belongs to the field that had the focus then.
        if (pointer.action == Down && !_keystrokes.empty())
            return false;
        if (pointer.action == Down)
            BeginTouch(pointer);
        _pointer = pointer.position;
        return true;
    }

    const bool ends = pointer.action == Up || pointer.action == Cancel;
    // A frame shows one phase of a touch. Moves of 3 and 4 add up to a delta of 7, but an end
    // after a move waits a frame, so that both are seen.
    if (touch->phase == TouchPhase::Began || touch->IsOver() || (ends && touch->phase == TouchPhase::Moved))
        return false;
    touch->delta += pointer.position - touch->position;
    touch->position = pointer.position;
    if (ends)
        touch->phase = pointer.action == Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    else if (touch->delta != Vec2(0))
        touch->phase = TouchPhase::Moved;
    return true;
}

void Input::BeginTouch(const PointerInput& pointer)
{
    constexpr double LongestGap = 0.35;
    // Measured from the previous press: on a screen 1000 wide, a press within 50 of it and 0.35
    // seconds counts as the next tap, whatever its pointer id.
    const bool repeats = Time::RealNow() - _lastTapTime <= LongestGap &&
                         glm::distance(pointer.position, _lastTap.start) <= Screen::Width() * 0.05f;
    _lastTap = {.id = pointer.id,
                .position = pointer.position,
                .start = pointer.position,
                .tapCount = repeats ? _lastTap.tapCount + 1 : 1};
    _lastTapTime = Time::RealNow();
    _touches.push_back(_lastTap);
}

bool Input::Apply(const WheelInput& wheel)
{
    _wheel += wheel.notches;
    return true;
}

bool Input::Apply(const Keystroke& keystroke)
{
    // A key that repeats while held adds keystrokes but is not pressed again.
    if (keystroke.key != Key::None && _held.insert(keystroke.key).second)
        _pressed.insert(keystroke.key);
    _keystrokes.push_back(keystroke);
    return true;
}

bool Input::Apply(const KeyRelease& release)
{
    // The key stays in _pressed until the next frame, so a quick tap is still noticed.
    _held.erase(release.key);
    return true;
}
} // namespace tov
