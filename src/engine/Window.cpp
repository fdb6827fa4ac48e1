/*
 * Opens an SDL window with an OpenGL ES 3 context and turns the system's events into engine input.
 * PollEvents and WaitForPress both pass what they receive to Handle, which feeds the Input or
 * raises the window's own events. A change of size refits the viewport, and pointer positions are
 * then measured from that viewport's corner. Sizes here come in two units, window coordinates and
 * drawable pixels, which differ on high-density displays.
 */
#include "engine/Window.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <SDL.h>

namespace tov
{
namespace
{
// Both aspects are width divided by height, so the widest is the larger number: 0.5625 against
// about 0.43.
constexpr float WidestAspect = 9.f / 16;
constexpr float TallestAspect = 9.f / 21;

[[noreturn]] void Fail(const std::string& what)
{
    // The reason is read before SDL_Quit, which may clear it. SDL is shut down here because a
    // constructor that throws gets no destructor call.
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(what + " (" + reason + ")");
}

Int2 SizeForDisplay()
{
    // These bounds stand if the display cannot be asked. A usable height of 768 gives (768 - 60) /
    // 16 * 16 = 704 and a width of 396; whole multiples of 16 keep the 9:16 shape exact.
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int height = std::clamp((usable.h - 60) / 16 * 16, 480, 960);
    return {height * 9 / 16, height};
}

Key KeyOf(SDL_Keycode code)
{
    switch (code)
    {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    // SDL names letter keys by their lower-case character, so 'a' becomes Key{'A'}. Codes outside
    // the range from space to 'z' give None.
    default: return code >= ' ' && code <= 'z' ? Key{SDL_toupper(code)} : Key::None;
    }
}
} // namespace

Window::Window(const WindowSettings& settings) : _headless(settings.headless)
{
    // The hints that choose the driver and signal handling must be set before SDL_Init reads them.
    if (_headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, _headless ? "1" : "0");
    // Without this SDL would also report a touch as a mouse event, and one finger would be fed
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Fail("Cannot reach a display");
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL can fall back to its offscreen driver when it finds no display. Unless the environment
    // asked for a driver, that counts as a failure here. SDL_Init has succeeded, so the reason
    // that Fail reports is set by hand.
    if (!_headless && driver == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER"))
    {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY leads to one");
        Fail("Cannot reach a display");
    }

    // SDL applies these attributes when it creates the window and context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    const Int2 size = settings.size.x > 0 ? settings.size : SizeForDisplay();
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window leaves the context null too, so one check covers both.
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context)
        Fail("Cannot open an OpenGL ES 3 window");
    SDL_SetWindowMinimumSize(_window, 225, 400);
    // The engine paces the frames itself.
    SDL_GL_SetSwapInterval(0);
    FitViewport(PixelSize());
}

Window::~Window()
{
    // The context goes before its window, and both before SDL itself.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

void Window::Resize(Int2 size)
{
    SDL_SetWindowSize(_window, size.x, size.y);
    FitViewport(PixelSize());
}

Vec2 Window::PixelSize() const
{
    Int2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    // At least one pixel each way keeps the viewport from collapsing when the drawable has no
    // size.
    return glm::max(size, Int2(1));
}

void Window::FitViewport(Vec2 pixels)
{
    // Width is capped by the height and height by the width. 1000x800 pixels give a 450x800
    // viewport with its corner at (275, 0); 400x1200 give 400x933 at (0, 133).
    const Vec2 size =
        glm::max(glm::round(glm::min(pixels, Vec2(pixels.y * WidestAspect, pixels.x / TallestAspect))), 1.f);
    const Vec2 corner = glm::floor((pixels - size) / 2.f);
    _viewport = {corner, corner + size};
    Screen::Set(size);
}

Vec2 Window::ToScreen(Vec2 fraction) const
{
    // Flips y, so the result counts upwards from the viewport's bottom left. In that 1000x800
    // window, (0.5, 0.25) becomes (500, 600) and then (225, 600). Points in the margins fall
    // outside the screen's range.
    return Vec2(fraction.x, 1 - fraction.y) * PixelSize() - _viewport.min;
}

std::string Window::Clipboard() const
{
    // SDL allocates this text, so SDL_free must release it.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

void Window::Swap()
{
    SDL_GL_SwapWindow(_window);
}

void Window::PollEvents(double waitSeconds)
{
    SDL_Event event;
    // Only the first event is waited for; the loop below then empties the queue without blocking.
    if (waitSeconds > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(waitSeconds * 1000)))
        Handle(event);
    while (SDL_PollEvent(&event))
        Handle(event);
}

bool Window::WaitForPress(std::chrono::steady_clock::time_point until)
{
    // The system's wait counts whole milliseconds; the caller sleeps away what is left of the last.
    for (SDL_Event event;;)
    {
        // The time left is worked out anew on each pass, so a stream of other events cannot push
        // the deadline back.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !SDL_WaitEventTimeout(&event, static_cast<int>(left.count())))
            return false;
        // The event is handled before the return, so the press is already in the Input when the
        // next frame starts.
        Handle(event);
        switch (event.type)
        {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                return true;
        }
    }
}

void Window::Handle(const SDL_Event& event)
{
    using enum PointerInput::Action;
    Input& input = Input::Get();
    // Mouse positions come in window coordinates, not pixels, so they are divided by the window's
    // size. The added half aims at the middle of the unit.
    const auto feedMouse = [&](PointerInput::Action action, int x, int y) {
        Int2 size;
        SDL_GetWindowSize(_window, &size.x, &size.y);
        input.Feed(PointerInput{action, ToScreen((Vec2(x, y) + 0.5f) / Vec2(size))});
    };
    const auto feedFinger = [&](PointerInput::Action action) {
        // Keeps the low 24 bits and adds 1, so a finger's id is at least 1.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xffffff);
        input.Feed(PointerInput{action, ToScreen({event.tfinger.x, event.tfinger.y}), id});
    };

    switch (event.type)
    {
    case SDL_QUIT: return CloseRequested.Raise();
    case SDL_MOUSEMOTION: return feedMouse(Move, event.motion.x, event.motion.y);
    case SDL_MOUSEWHEEL: return input.Feed(WheelInput{event.wheel.preciseY});
    case SDL_FINGERDOWN: return feedFinger(Down);
    case SDL_FINGERMOTION: return feedFinger(Move);
    case SDL_FINGERUP: return feedFinger(Up);
    case SDL_TEXTINPUT: return input.Feed(Keystroke{.text = event.text.text});
    case SDL_KEYUP: return input.Feed(KeyRelease{KeyOf(event.key.keysym.sym)});
    case SDL_KEYDOWN:
        return input.Feed(Keystroke{.key = KeyOf(event.key.keysym.sym),
                                    .shift = (event.key.keysym.mod & KMOD_SHIFT) != 0,
                                    .control = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            feedMouse(event.type == SDL_MOUSEBUTTONDOWN ? Down : Up, event.button.x, event.button.y);
        return;
    case SDL_WINDOWEVENT:
        // SDL sends this for a resize by the user and by the program alike.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            FitViewport(PixelSize());
        else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
            Minimised.Raise(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
            Minimised.Raise(false);
        return;
    }
}
} // namespace tov
