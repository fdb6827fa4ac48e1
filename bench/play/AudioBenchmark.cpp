#include "Benchmark.h"
#include "ReturningPlayer.h"
#include "core/Files.h"
#include "core/MainQueue.h"
#include "engine/Engine.h"
#include "engine/Window.h"
#include "engine/audio/Audio.h"
#include "support/Stage.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <future>
#include <mutex>
#include <random>
#include <thread>

namespace tov::bench
{
namespace
{
using Steady = std::chrono::steady_clock;

constexpr int Taps = 60;
constexpr std::string_view TapSound = "sfx/GeneralUITap";
// Opened and closed in turns, for each of them sounds the tap of every button.
constexpr std::array<std::string_view, 2> Targets = {"SettingsButton", "Settings/Close"};

double MsBetween(Steady::time_point from, Steady::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs on the game's thread and waits for its answer.
template <class Work>
auto OnGameThread(Work work)
{
    std::promise<decltype(work())> answer;
    auto future = answer.get_future();
    MainQueue::Post([&] { answer.set_value(work()); });
    return future.get();
}

// Where a finger would land on that widget, as a fraction of the window from its top left, once it can be tapped.
std::optional<Vec2> TapPoint(std::string_view path)
{
    const Object* widget = test::Stage::FindWidget(path);
    if (!widget || !test::Stage::CanTap(*widget))
        return std::nullopt;
    // The window is the screen's size, with no margins.
    const Box2 viewport = Window::Get().Viewport();
    const Vec2 point = test::Stage::PointOf(*widget) + viewport.min;
    const Vec2 window = viewport.max + viewport.min;
    return Vec2(point.x / window.x, 1 - point.y / window.y);
}

// Sent as a touch screen sends it, to the queue that the window reads.
void SendFinger(Uint32 type, Vec2 at)
{
    SDL_Event event{};
    event.tfinger = {
        .type = type, .timestamp = SDL_GetTicks(), .touchId = 1, .fingerId = 1, .x = at.x, .y = at.y, .pressure = 1};
    if (SDL_PushEvent(&event) != 1)
        throw std::runtime_error(fmt::format("A finger's event could not be sent: {}", SDL_GetError()));
}

// What the game's thread notes of the frames and of the tap sound's starts.
class Watch : public Tracked
{
public:
    struct Start
    {
        Steady::time_point frameBegan;
        Steady::time_point at;
        unsigned channel;
    };

    Watch()
    {
        Engine::Get().FrameBegan.Add(*this, [this] {
            _frameBegan = Steady::now();
            onIsland = onIsland || IsOnIsland();
        });
        Engine::Get().FrameDrawn.Add(*this, [this] {
            if (onIsland)
                framesMs.push_back(MsBetween(_frameBegan, Steady::now()));
        });
        Audio::Get().Started.Add(*this, [this](const Sound& sound, unsigned channel) {
            if (sound.Name() != TapSound)
                return;
            const std::scoped_lock lock(_mutex);
            _start = {_frameBegan, Steady::now(), channel};
        });
    }

    // The first start of the tap sound after that moment.
    std::optional<Start> StartAfter(Steady::time_point moment) const
    {
        const std::scoped_lock lock(_mutex);
        return _start && _start->at > moment ? _start : std::nullopt;
    }

    std::atomic<bool> onIsland = false;
    // From the start of each frame to the end of its drawing, on the game's thread.
    std::vector<double> framesMs;

private:
    Steady::time_point _frameBegan;
    mutable std::mutex _mutex;
    std::optional<Start> _start;
};

// A finger taps a widget, still or sliding a little as it lifts, as a real one does, and the time is taken from the
// lift to the moment that the mixer has taken the first samples of the tap's sound into what the device reads.
class Tapper
{
public:
    explicit Tapper(const Watch& watch) : _watch(watch) {}

    void TapEach()
    {
        while (!_watch.onIsland)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The island's buttons settle in its first moments.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        for (int tap = 0; tap < Taps; ++tap)
            TapOnce(Targets[tap % Targets.size()], tap % 4 >= 2);
    }

    std::map<std::string, std::vector<double>> phases;

private:
    void TapOnce(std::string_view path, bool slides)
    {
        const Vec2 point = WaitForPoint(path);
        SendFinger(SDL_FINGERDOWN, point);
        // Held for as long as a quick tap, which lifts at any moment of a frame.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(60'000, 120'000)(_random)));
        if (slides)
        {
            // A finger that slides a pixel or so as it lifts, as a touch screen reports it at 120 Hz.
            SendFinger(SDL_FINGERMOTION, point + Vec2(0.002f, 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
        const Steady::time_point lift = Steady::now();
        SendFinger(SDL_FINGERUP, point);

        const Steady::time_point limit = lift + std::chrono::seconds(2);
        std::optional<Watch::Start> start;
        while (!(start = _watch.StartAfter(lift)))
            WaitABit(limit, path);
        while (Audio::Get().MixedSeconds(start->channel) <= 0)
            WaitABit(limit, path);
        const Steady::time_point mixed = Steady::now();

        phases["lift_to_frame_ms"].push_back(MsBetween(lift, start->frameBegan));
        phases["frame_to_start_ms"].push_back(MsBetween(start->frameBegan, start->at));
        phases["start_to_mix_ms"].push_back(MsBetween(start->at, mixed));
        phases["tap_to_mix_ms"].push_back(MsBetween(lift, mixed));
        phases[slides ? "sliding_tap_to_mix_ms" : "still_tap_to_mix_ms"].push_back(MsBetween(lift, mixed));
    }

    static Vec2 WaitForPoint(std::string_view path)
    {
        for (int tries = 0; tries < 100; ++tries)
        {
            if (const std::optional<Vec2> point = OnGameThread([path] { return TapPoint(path); }))
                return *point;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        throw std::runtime_error(fmt::format("{} could not be tapped", path));
    }

    static void WaitABit(Steady::time_point limit, std::string_view path)
    {
        if (Steady::now() > limit)
            throw std::runtime_error(fmt::format("A tap on {} was not heard", path));
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    const Watch& _watch;
    // Apart from the game's own.
    std::mt19937 _random{26};
};

// How long a sound that the game starts waits in the sound card's buffer before it is heard, and how late a tap on a
// button of the running game is heard: from the finger's lift to its sound's first samples in that buffer, plus the
// buffer. On a machine without a card, ALSOFT_DRIVERS=null measures the mixer's own buffer.
Value::Map Run()
{
    LogErrorsOnly();
    const TemporaryFolder folder;
    PrepareReturningPlayer(folder.Path());
    Engine engine({.window = {.size = {540, 960}, .headless = true}});
    Audio::Get().SetOutput(AudioOutput::Device);
    const double latencyMs = Audio::Get().OutputLatency() * 1000;
    if (latencyMs <= 0)
        throw std::runtime_error("No sound device could be opened: try ALSOFT_DRIVERS=null");
    const Game game(DeviceIn(folder.Path()));

    const Watch watch;
    Tapper tapper(watch);
    std::exception_ptr failure;
    std::thread tapping([&] {
        try
        {
            tapper.TapEach();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        MainQueue::Post([] { Engine::Get().Quit(); });
    });
    engine.Run();
    tapping.join();
    if (failure)
        std::rethrow_exception(failure);

    Value::Map figures{{"output_latency_ms", latencyMs},
                       {"taps", Taps},
                       {"frame_ms", Value::Map{{"median", Percentile(watch.framesMs, 0.5)},
                                               {"p99", Percentile(watch.framesMs, 0.99)}}}};
    for (const auto& [phase, samples] : tapper.phases)
        figures[phase] = Value::Map{{"median", Percentile(samples, 0.5)}, {"p99", Percentile(samples, 0.99)}};
    for (const std::string kind : {"", "still_", "sliding_"})
    {
        std::vector<double> heard = tapper.phases[kind + "tap_to_mix_ms"];
        for (double& ms : heard)
            ms += latencyMs;
        figures[kind + "tap_to_sound_ms"] =
            Value::Map{{"median", Percentile(heard, 0.5)}, {"p99", Percentile(heard, 0.99)}};
    }
    return figures;
}

const Benchmark AudioBenchmark("audio", Run);
} // namespace
} // namespace tov::bench
