#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "core/Service.h"

#include <chrono>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace tov
{
struct WindowSettings
{
    std::string title;
    // Zero picks a portrait window that fits the display.
    Int2 size;
    // Draws off screen and takes no input from the system.
    bool headless = false;
};

// The system's window with its GL context. It sets the Screen's size and feeds the Input.
class Window : public Service<Window>
{
public:
    // Throws a runtime_error that says what is missing.
    explicit Window(const WindowSettings& settings);
    ~Window() override;

    // The screen's place in the window, in pixels: a window wider than a phone gets margins.
    Box2 Viewport() const { return _viewport; }
    void Resize(Int2 size);
    bool IsHeadless() const { return _headless; }

    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

    // Waits up to that long for the first event.
    void PollEvents(double waitSeconds = 0);
    // Handles events as they come until then. It returns true at once after a finger or the mouse's button has gone
    // down or up, so that the frame that answers it can start without waiting for its turn.
    bool WaitForPress(std::chrono::steady_clock::time_point until);
    void Swap();

    // With true when minimised and false when restored.
    Event<bool> Minimised;
    Event<> CloseRequested;

private:
    void Handle(const SDL_Event& event);
    void FitViewport(Vec2 pixels);
    Vec2 PixelSize() const;
    // From fractions of the window, measured from its top left.
    Vec2 ToScreen(Vec2 fraction) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _headless;
    Box2 _viewport;
};
} // namespace tov
