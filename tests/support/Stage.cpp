/*
 * Runs the engine headless and feeds it pointer, wheel and key events. Step() advances the frozen
 * clock, steps the engine and calls FrameDone(), and the waits and gestures go through it, so they
 * last in stepped time, not real time. A gesture feeds its event before it steps, so that the next
 * frame can handle it.
 */
#include "support/Stage.h"

#include "core/Clock.h"
#include "core/Files.h"
#include "core/Text.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace tov::test
{
Stage::Stage(Int2 screen) : _screen(screen)
{
    // A clock frozen beforehand keeps its time, so a test can set its own date first.
    if (!Clock::IsFrozen())
        Clock::Freeze(Date{2027, 3, 10, 10}.AsLocal());
    StartEngine();
}

Stage::~Stage() = default;

void Stage::StartEngine()
{
    _engine.emplace(EngineSettings{.window = {.size = _screen, .headless = true}});
}

void Stage::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        Clock::Advance(FrameSeconds);
        _engine->Step(FrameSeconds);
        FrameDone();
    }
}

void Stage::Wait(double seconds)
{
    // Part of a frame counts as a whole one: 0.05 s is 1.5 frames, so 2. The small subtraction
    // keeps a rounding error from adding a frame to an exact count.
    Step(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-6)));
}

void Stage::WaitUntil(const std::function<bool()>& condition, std::string_view what, double limitSeconds)
{
    for (double waited = 0; !condition(); waited += FrameSeconds)
    {
        if (waited > limitSeconds)
            throw std::runtime_error(fmt::format("Gave up waiting until {}", what));
        Step();
    }
}

void Stage::PressAt(Vec2 point, int finger)
{
    _fingers[finger] = point;
    Input::Get().Feed(PointerInput{PointerInput::Action::Down, point, finger});
    Step();
}

void Stage::MoveTo(Vec2 point, int finger)
{
    _fingers[finger] = point;
    Input::Get().Feed(PointerInput{PointerInput::Action::Move, point, finger});
    Step();
}

void Stage::Release(int finger)
{
    // The finger lifts where it was last pressed or moved to; at() throws for one that was never
    // placed.
    Input::Get().Feed(PointerInput{PointerInput::Action::Up, _fingers.at(finger), finger});
    Step();
}

void Stage::TapAt(Vec2 point)
{
    // A person gives a page that has just opened the moment it takes to be read.
    for (double waited = 0; waited < Canvas::SettleSeconds; waited += FrameSeconds)
    {
        // Picked anew each frame, as what lies at the point may change meanwhile.
        const Object* target = Ui::Get().Pick(point);
        if (!target || !Canvas::IsJustOpened(*target))
            break;
        Step();
    }
    PressAt(point);
    Release();
    Step();
}

void Stage::DoubleTapAt(Vec2 point)
{
    TapAt(point);
    TapAt(point);
}

void Stage::Drag(Vec2 from, Vec2 to, double seconds)
{
    PressAt(from);
    // At least one move, so that a drag of 0 seconds still reaches `to`; 0.4 s makes 12 moves.
    const int moves = std::max(1, RoundToInt(seconds / FrameSeconds));
    for (int move = 1; move <= moves; ++move)
        MoveTo(Lerp(from, to, static_cast<float>(move) / static_cast<float>(moves)));
    Release();
    Step();
}

void Stage::Scroll(Vec2 point, float notches)
{
    // The wheel event is fed without a position, so the pointer has to be there first.
    MoveTo(point);
    Input::Get().Feed(WheelInput{notches});
    Step();
}

void Stage::Type(std::string_view text)
{
    // A character of several bytes arrives as one keystroke, in a frame of its own.
    for (const char32_t character : text::Decode(text))
    {
        Input::Get().Feed(Keystroke{.text = text::Encode({&character, 1})});
        Step();
    }
}

void Stage::PressKey(Key key, bool control, bool shift)
{
    Input::Get().Feed(Keystroke{.key = key, .shift = shift, .control = control});
    Step();
    Input::Get().Feed(KeyRelease{key});
    Step();
}

void Stage::LayOutAt(Int2 size)
{
    // The window stays as it is: resizing it would tell the game that it was hidden and shown again.
    Screen::Set(Vec2(size));
    Ui::Get().LayOut();
}

Picture Stage::Screenshot(const std::string& name)
{
    // Brings in changes made since the last frame without stepping another.
    Ui::Get().LayOut();
    Picture picture = Renderer::Get().Capture();
    picture.Save((ProgramFolder() / "../../screens" / (name + ".png")).lexically_normal());
    return picture;
}
} // namespace tov::test
