#include "engine/Engine.h"

#include "core/MainQueue.h"
#include "core/PerRun.h"
#include "engine/animation/Tweener.h"
#include "engine/animation/effects/ParticleRunner.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Pressable.h"
#include "engine/render/Renderer.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"

#include <chrono>
#include <thread>

namespace tov
{
// Built from the top down and ended from the bottom up. Tasks that still wait keep components in memory, so the
// scheduler and the world end before the services whose resources those hold.
struct Engine::Services
{
    explicit Services(const EngineSettings& settings)
        : window(settings.window), audio(settings.window.headless ? AudioOutput::Silent : AudioOutput::Device)
    {
    }

    Window window;
    Input input;
    Assets assets;
    Audio audio;
    Renderer renderer;
    Ui ui;
    Models models{RecipesIn(assets.PathOf("models"))};
    Tweener tweener;
    ParticleRunner particles;
    Physics physics;
    PressTracker presses;

    Templates templates;
    World world;
    Scheduler scheduler;
};

Engine::Engine(const EngineSettings& settings)
{
    Time::Reset();
    _services = std::make_unique<Services>(settings);
    _services->ui._findSprite = [](const std::string& name) { return Assets::Get().Sprite(name); };
    _services->window.CloseRequested.Add(*this, &Engine::Quit);
    _services->window.Minimised.Add(*this, [this](bool minimised) { SetFocus(!minimised); });
}

Engine::~Engine()
{
    ShutDown();
    MainQueue::Clear();
    ResetPerRunState();
}

void Engine::ShutDown()
{
    _services->world.NotifyQuit();
    _services->world.DestroyEverything();
}

void Engine::SetFocus(bool focused)
{
    if (std::exchange(_focused, focused) == focused)
        return;
    _services->input.ReleaseAll();
    _services->audio.SetPaused(!focused);
    _services->world.NotifyFocus(focused);
}

void Engine::Step(double seconds)
{
    Services& s = *_services;
    Time::BeginFrame(seconds);
    s.input.BeginFrame();
    MainQueue::Pump();
    FrameBegan.Raise();
    s.world.LoadRequestedScenes();
    s.world.StartNewComponents();
    s.ui.ReadInput();
    s.presses.Step();

    while (Time::NextFixedStep())
    {
        s.world.FixedUpdate();
        s.physics.FixedStep();
    }
    s.physics.ShowBodies();

    s.world.Update();
    s.tweener.Step();
    s.scheduler.Update();
    s.world.LateUpdate();
    s.particles.Step();
    s.scheduler.EndFrame();
    s.world.EndFrame();
    s.ui.LayOut();
}

void Engine::Draw()
{
    _services->renderer.Draw();
    _services->renderer.Present(_services->window.Viewport());
    _services->window.Swap();
}

void Engine::Run()
{
    using Steady = std::chrono::steady_clock;
    using Duration = std::chrono::duration<double>;
    auto previous = Steady::now();
    auto due = previous;
    bool skippedDraw = false;
    while (!_quitting)
    {
        _services->window.PollEvents(_focused ? 0 : 0.5);
        if (!_focused)
            continue;
        const auto now = Steady::now();
        Step(Duration(now - previous).count());
        previous = now;
        // A frame that left input for the next, such as a finger's lift just after it moved, is not drawn: the next
        // one comes at once. Every other frame is.
        if (_services->input.IsWaiting() && !std::exchange(skippedDraw, true))
            continue;
        skippedDraw = false;
        Draw();
        FrameDrawn.Raise();
        due = std::max(due + std::chrono::duration_cast<Steady::duration>(Duration(1.0 / _frameRate)), Steady::now());
        // A finger that lands or lifts, or an event that this frame left for the next, starts the next frame at once:
        // a tap is answered, and heard, as soon as it comes instead of up to a frame later.
        if (_services->input.IsWaiting() || _services->window.WaitForPress(due))
            due = Steady::now();
        std::this_thread::sleep_until(due);
    }
}
} // namespace tov
