#include "Benchmark.h"
#include "ReturningPlayer.h"
#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <cstdio>

namespace tov::bench
{
namespace
{
constexpr int Launches = 5;

double MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(fmt::format("{} is not set", name));
    return value;
}

// One launch in a process of its own, which reports its figures on its last line.
Value::Map Launch(const std::filesystem::path& folder)
{
    const std::string command =
        fmt::format("TOVARIA_START_DEVICE='{}' TOVARIA_START_MS={} exec '{}' start-once", folder.string(),
                    MonotonicMs(), std::filesystem::read_symlink("/proc/self/exe").string());
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (char buffer[4096]; fgets(buffer, sizeof buffer, pipe);)
        output = buffer;
    if (pclose(pipe) != 0)
        throw std::runtime_error("A launch failed");
    return Value::Parse(output).Children();
}

// The first launch lays out what a returning player's device holds; the others are timed.
Value::Map Run()
{
    const TemporaryFolder folder;
    PrepareReturningPlayer(folder.Path());
    Launch(folder.Path());
    std::map<std::string, std::vector<double>> phases;
    for (int launch = 0; launch < Launches; ++launch)
        for (const auto& [phase, ms] : Launch(folder.Path()))
            phases[phase].push_back(ms.AsDouble());
    Value::Map figures;
    for (const auto& [phase, samples] : phases)
        figures[phase] = Percentile(samples, 0.5);
    return figures;
}

// Notes when the phases of a start are reached, and ends the game's loop once the playable island has been drawn.
class Phases : public Tracked
{
public:
    explicit Phases(double start) : _start(start)
    {
        Engine::Get().FrameBegan.Add(*this, [this] {
            ++_frames;
            if (World::Get().SceneName() == scenes::Island)
                Reach("island_scene_ms");
            _onIsland = IsOnIsland();
        });
        // Taken once the frame is drawn, and before the loop's pacing sleep.
        Engine::Get().FrameDrawn.Add(*this, [this] {
            Reach("first_frame_ms");
            // This frame is the first of the playable island, and the last.
            if (_onIsland)
            {
                Reach("island_ms");
                figures["frames"] = _frames;
                Engine::Get().Quit();
            }
        });
    }

    void Reach(const std::string& phase)
    {
        if (!figures.contains(phase))
            figures[phase] = MonotonicMs() - _start;
    }

    Value::Map figures;

private:
    double _start;
    int _frames = 0;
    bool _onIsland = false;
};

// The game's own loop, on a headless window, until the island is ready and drawn.
Value::Map Once()
{
    LogErrorsOnly();
    Engine engine({.window = {.size = {540, 960}, .headless = true}});
    Phases phases(std::stod(Setting("TOVARIA_START_MS")));
    phases.Reach("engine_ms");
    const Game game(DeviceIn(Setting("TOVARIA_START_DEVICE")));
    phases.Reach("game_ms");
    engine.Run();
    return phases.figures;
}

const Benchmark StartBenchmark("start", Run);
const Benchmark StartOnce("start-once", Once, Benchmark::Listing::Step);
} // namespace
} // namespace tov::bench
