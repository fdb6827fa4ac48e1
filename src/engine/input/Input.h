#pragma once

#include "core/Math.h"
#include "core/Service.h"

#include <deque>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tov
{
// Letters and digits are their own upper-case code: `Key{'W'}`.
enum class Key
{
    None,
    Backspace,
    Tab,
    Enter,
    Escape,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space = ' '
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Cancelled
};

// A finger on the screen. The mouse, while its left button is down, is one too.
struct Touch
{
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    // Since the last frame, and where it began.
    Vec2 delta;
    Vec2 start;
    // 2 for the second of two quick taps on one spot.
    int tapCount = 1;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// Typed text, or one press or repeat of a key.
struct Keystroke
{
    Key key = Key::None;
    std::string text;
    bool shift = false;
    bool control = false;
};

// What the window, or a test in its place, reports.
struct PointerInput
{
    enum class Action
    {
        Down,
        Move,
        Up,
        Cancel
    };
    Action action;
    Vec2 position;
    int id = 0;
};
struct WheelInput
{
    float notches;
};
struct KeyRelease
{
    Key key;
};
using InputEvent = std::variant<PointerInput, WheelInput, Keystroke, KeyRelease>;

// The state of touches, mouse and keys in this frame. Positions are screen pixels.
class Input : public Service<Input>
{
public:
    // From the oldest on. A touch is listed for the last time in the frame it ends.
    const std::vector<Touch>& Touches() const { return _touches; }

    // The pointer is the mouse or the oldest touch.
    Vec2 PointerPosition() const { return _pointer; }
    bool PointerPressed() const { return !_touches.empty() && _touches[0].phase == TouchPhase::Began; }
    bool PointerHeld() const { return !_touches.empty() && !_touches[0].IsOver(); }
    bool PointerReleased() const { return !_touches.empty() && _touches[0].IsOver(); }
    // Positive away from the player.
    float Wheel() const { return _wheel; }

    bool KeyPressed(Key key) const { return _pressed.contains(key); }
    bool KeyHeld(Key key) const { return _held.contains(key); }
    const std::vector<Keystroke>& Keystrokes() const { return _keystrokes; }

    void Feed(InputEvent event) { _queue.push_back(std::move(event)); }
    // Whether something that was fed waits for the next frame, such as the release of a touch that moved in this one.
    bool IsWaiting() const { return !_queue.empty(); }
    // Cancels the touches and lets go of the keys, as when the window goes away.
    void ReleaseAll();
    // Takes in what was fed. A press and its release never fall in one frame.
    void BeginFrame();

private:
    // These yield false for an event that has to wait for the next frame.
    bool Apply(const PointerInput& pointer);
    bool Apply(const WheelInput& wheel);
    bool Apply(const Keystroke& keystroke);
    bool Apply(const KeyRelease& release);
    void BeginTouch(const PointerInput& pointer);

    std::deque<InputEvent> _queue;
    std::vector<Touch> _touches;
    Vec2 _pointer;
    float _wheel = 0;
    std::set<Key> _pressed;
    std::set<Key> _held;
    std::vector<Keystroke> _keystrokes;
    Touch _lastTap;
    double _lastTapTime = -1;
};
} // namespace tov
