#pragma once

#include "core/Event.h"
#include "core/Service.h"
#include "engine/Window.h"

#include <memory>

namespace tov
{
struct EngineSettings
{
    WindowSettings window;
};

// Owns the engine's services and runs the frame.
class Engine : public Service<Engine>
{
public:
    explicit Engine(const EngineSettings& settings);
    ~Engine() override;

    // Steps and draws at the frame rate until Quit.
    void Run();
    void Quit() { _quitting = true; }
    bool IsQuitting() const { return _quitting; }

    int FrameRate() const { return _frameRate; }
    void SetFrameRate(int framesPerSecond) { _frameRate = framesPerSecond; }

    // One frame of logic. Nothing in it depends on Draw.
    void Step(double seconds);
    void Draw();

    // The game is out of focus, and paused, while its window is minimised.
    bool HasFocus() const { return _focused; }
    void SetFocus(bool focused);

    // Gives every component its last callbacks. Call it before ending services that they may still use.
    void ShutDown();

    // For services outside the engine: the first thing in each frame.
    Event<> FrameBegan;
    // For services outside the engine: once Run has drawn a frame, before it waits for the next.
    Event<> FrameDrawn;

private:
    struct Services;

    std::unique_ptr<Services> _services;
    int _frameRate = 30;
    bool _focused = true;
    bool _quitting = false;
};
} // namespace tov
