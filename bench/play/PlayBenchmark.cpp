/*
 * Lets a seeded Monkey play the game and times the frames it passes through. Run hands the Monkey
 * a callback into FrameTimer, which draws the frame itself and files its cost both under the
 * current scene's name and in the totals. When the Monkey is done, Figures turns these samples
 * into medians and shares, and Run adds the Monkey's own counts.
 */
#include "Benchmark.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "play/game/Monkey.h"

#include <GLES3/gl3.h>

namespace tov::bench
{
namespace
{
// A frame of exactly this length does not count as slow.
constexpr double SlowFrameMs = 34;

// Times each frame from its start to the end of its drawing, as the game's own loop would run it.
class FrameTimer : public Tracked
{
public:
    void FrameDone()
    {
        // A restarted game brings another engine, whose FrameBegan has no listener of this timer
        // yet. The call that first sees an engine only subscribes to it and drops its frame, since
        // the start of that frame was not noted.
        if (_engine != &Engine::Get())
        {
            _engine = &Engine::Get();
            _engine->FrameBegan.Add(*this, [this] {
                _began = std::chrono::steady_clock::now();
                _processorBefore = ProcessorMilliseconds();
                _threadBefore = ThreadProcessorMilliseconds();
            });
            return;
        }
        _engine->Draw();
        // Drawing counts as finished only when GL has carried out its commands, so the wait
        // belongs to the frame's time.
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _began).count();
        _processor.push_back(ProcessorMilliseconds() - _processorBefore);
        // A frame belongs to the scene that is current at its end, so one that changes the scene
        // counts for the new one. The entry is made on the first visit, and later visits add to
        // it.
        Scene& scene = _scenes[World::Get().SceneName()];
        ++scene.frames;
        scene.slow += ms > SlowFrameMs;
        scene.processor.push_back(_processor.back());
        scene.ownThread.push_back(ThreadProcessorMilliseconds() - _threadBefore);
        _all.push_back(ms);
    }

    Value::Map Figures() const
    {
        int slow = 0;
        Value::Map scenes;
        for (const auto& [name, scene] : _scenes)
        {
            slow += scene.slow;
            scenes[name] = Value::Map{{"frames", scene.frames},
                                      {"slow", scene.slow},
                                      {"frame_cpu_ms", Percentile(scene.processor, 0.5)},
                                      {"frame_thread_ms", Percentile(scene.ownThread, 0.5)}};
        }
        // The share is taken over the frames of all scenes together: 3 slow ones among 200 give
        // 0.015.
        return {{"frames", static_cast<int>(_all.size())},
                {"slow_frame_share", static_cast<double>(slow) / static_cast<double>(_all.size())},
                {"frame_ms", Percentile(_all, 0.5)},
                {"frame_p99_ms", Percentile(_all, 0.99)},
                {"frame_cpu_ms", Percentile(_processor, 0.5)},
                {"scenes", std::move(scenes)}};
    }

private:
    struct Scene
    {
        int frames = 0;
        int slow = 0;
        std::vector<double> processor;
        std::vector<double> ownThread;
    };

    // The engine whose frames are being timed. It is not owned, and is compared by address with
    // the running one.
    Engine* _engine = nullptr;
    std::chrono::steady_clock::time_point _began;
    double _processorBefore = 0;
    double _threadBefore = 0;
    std::map<std::string, Scene> _scenes;
    // One entry for each timed frame, whatever its scene, as in the list below.
    std::vector<double> _all;
    std::vector<double> _processor;
};

// The island, and a while in each of the seven games, with every frame drawn on the processor. TOVARIA_PLAY_ROUND_TRIPS
// changes how many round trips the run makes (7, one into each game); fewer reach fewer games.
Value::Map Run()
{
    const char* roundTrips = std::getenv("TOVARIA_PLAY_ROUND_TRIPS");
    // Declared before the Monkey, whose callback refers to it.
    FrameTimer timer;
    test::Monkey monkey({.seed = 3,
                         .inputs = 20'000,
                         .roundTrips = roundTrips ? std::stoi(roundTrips) : 7,
                         .calm = true,
                         .frameDone = [&] { timer.FrameDone(); }});
    const test::Monkey::Figures played = monkey.Run();
    for (const std::string& fault : played.faults)
        fmt::print(stderr, "{}\n", fault);
    Value::Map figures = timer.Figures();
    figures["round_trips"] = played.roundTrips;
    figures["games"] = test::Monkey::Counts(played.gamesPlayed);
    figures["modes"] = test::Monkey::Counts(played.modesPlayed);
    figures["no_way_in"] = played.noWayIn;
    figures["rss_mb"] = ResidentMegabytes();
    return figures;
}

const Benchmark PlayBenchmark("play", Run);
} // namespace
} // namespace tov::bench
