#pragma once

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Picture.h"
#include "engine/scene/World.h"

#include <optional>

namespace tov::test
{
// The engine without a display, on a stepped clock, worked through real input. What cannot be done throws, which
// fails the test.
class Stage : public Tracked
{
public:
    static constexpr double FrameSeconds = 1.0 / 30;

    explicit Stage(Int2 screen = {540, 960});
    ~Stage() override;

    Object& Scene() const { return World::Get().Scene(); }

    void Step(int frames = 1);
    void Wait(double seconds);
    // `what` completes "Gave up waiting until ...".
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, double limitSeconds = 20);
    template <class T>
    T Await(Task<T> task, double limitSeconds = 20)
    {
        WaitUntil([&] { return task.IsDone(); }, "a task ends", limitSeconds);
        return task.Result();
    }

    // Points are screen pixels. Each call steps the frames that its events need.
    void PressAt(Vec2 point, int finger = 0);
    void MoveTo(Vec2 point, int finger = 0);
    void Release(int finger = 0);
    // Waits, as a person would, while what is there is on a page that has just opened by itself.
    void TapAt(Vec2 point);
    void DoubleTapAt(Vec2 point);
    void Drag(Vec2 from, Vec2 to, double seconds = 0.4);
    void Scroll(Vec2 point, float notches);
    void Type(std::string_view text);
    void PressKey(Key key, bool control = false, bool shift = false);

    // Draws the frame and saves it as build/screens/<name>.png, where the name is like "island/night".
    Picture Screenshot(const std::string& name);
    // The window's size that the stage started with.
    Int2 ScreenSize() const { return _screen; }
    // Lays the interface out at once for a screen of another size, with no frame stepped.
    void LayOutAt(Int2 size);

    // A path is object names from the outside in, with any levels left out: "Settings/Music/Switch". Of the active
    // objects that match, the one that the pointer would reach is preferred.
    Object* Find(std::string_view path) const { return FindWidget(path); }
    // The same, where there is no stage at hand.
    static Object* FindWidget(std::string_view path);
    // Active, on the screen and not faded out.
    bool IsShown(std::string_view path) const;
    void WaitFor(std::string_view path, double limitSeconds = 20);
    void WaitUntilGone(std::string_view path, double limitSeconds = 20);
    // Gives the widget a moment to appear and come to rest, then taps its centre. Throws if it is hidden, off screen,
    // covered or locked.
    void Tap(std::string_view path, double limitSeconds = 5);
    void Tap(const Object& widget);
    // Taps a field and types over what it holds.
    void TypeInto(std::string_view path, std::string_view text);
    // The text of the first label at or below a shown object.
    std::string TextOf(std::string_view path);
    // The centre of a widget, or the place of any other object as the main camera sees it, in screen pixels.
    static Vec2 PointOf(const Object& object);
    // Whether a tap at its centre would reach it: it is shown, uncovered and not locked.
    static bool CanTap(const Object& widget);

protected:
    // Heard after each frame that Step runs.
    virtual void FrameDone() {}
    void StartEngine();
    void StopEngine() { _engine.reset(); }

private:
    Int2 _screen;
    std::optional<Engine> _engine;
    std::map<int, Vec2> _fingers;
};
} // namespace tov::test
