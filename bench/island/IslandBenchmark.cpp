/*
 * Measures how long an island takes to rebuild from a map, and what it then costs to step and draw
 * it in an engine with a headless window. Run prepares a player with an empty island and waits for
 * the scene, times rebuilds of a large and a small map by turns, and last pans the camera over the
 * map that the final rebuild left. Step moves the clock and the engine together, and the waiting
 * helpers loop around it.
 */
#include "Benchmark.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/VertexStream.h"
#include "game/Game.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/island/build/BuildMode_Generator.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/MapRecord.h"
#include "game/island/world/IslandWorld.h"
#include "game/services/CloudDatabase.h"
#include "play/SettledPlayer.h"

#include <GLES3/gl3.h>

namespace tov::bench
{
namespace
{
constexpr double FrameSeconds = 1.0 / 30;
constexpr int PanFrames = 300;

// The clock moves by the same 1/30 second that the engine is told, so once Run has frozen it, game
// time follows the number of steps and not the speed of the machine.
void Step()
{
    Clock::Advance(FrameSeconds);
    Engine::Get().Step(FrameSeconds);
}

void StepUntil(const std::function<bool()>& condition)
{
    // The condition is tested before the first step, so one that already holds costs no frame. One
    // that never holds throws after 3001 steps, about 100 seconds of game time.
    for (int frame = 0; !condition(); ++frame, Step())
        if (frame > 3000)
            throw std::runtime_error("The island did not get ready");
}

void Finish(const Task<>& task)
{
    StepUntil([&] { return task.IsDone(); });
    task.Result();
}

void WaitForIsland()
{
    StepUntil([] {
        return World::Get().SceneName() == scenes::Island && IslandBuilder_SceneManager::Instance()->IsInitialized() &&
               !App_Loading::IsLoading();
    });
}

// A device whose player is past the greetings, and has open sea for an island.
GameOptions PrepareDevice(const std::filesystem::path& folder)
{
    backend::ServiceOptions service = Game::LocalBackend(folder / "backend", {});
    service.durable = false;
    GameOptions options;
    options.dataFolder = folder / "device";
    options.embedded = std::make_shared<backend::EmbeddedBackend>(service, backend::EmbeddedBackend::Mode::Pumped);
    // The returned options keep the same backend object that the player was prepared with, so the
    // game started from them meets that player.
    test::PrepareSettledPlayer(options, {{"maps", Value::Map{{"0", Value::Map{{"empty", true}}}}}});
    return options;
}

// A rectangle of land with terraces, and an item on every fifth cell.
Snapshot MapOf(int columns, int rows)
{
    const char* items[] = {"ge_ret_Chene", "ge_age_Puits", "ge_ret_Cerisier", "ge_age_Un_Lampadaire1",
                           "nc_ois_Sapin", "ge_age_Banc",  "ge_her_Tulipes"};
    Value::Map records;
    for (int i = 0; i < columns * rows; ++i)
    {
        // With 50 columns, i = 0 gives (-25, -42) and i = 51 gives (-24, -41).
        const Int2 cell(i % columns - columns / 2, i / columns - 42);
        // Each row shifts its items against the row before: row 0 has them in columns 0, 5 and 10,
        // row 1 in columns 3, 8 and 13.
        const bool hasItem = (i % columns + i / columns * 2) % 5 == 0;
        // Of every sixteen rows, the first twelve lie at 0 and the last four at 2, which makes the
        // terraces.
        const Placement placement{cell, i / columns % 16 < 12 ? 0.f : 2.f, i % 4, "2031"};
        records[std::to_string(i + 1)] =
            Value::Map{{map_record::IdField, hasItem ? items[i / 5 % std::size(items)] : "ge_age_Un_Terrain"},
                       {map_record::DataField, placement.ToText()}};
    }
    return {"maps", std::move(records)};
}

// On a fresh scene, where the map then stays.
double TimeRebuild(const Snapshot& map)
{
    Finish(World::Get().LoadScene(scenes::Island));
    WaitForIsland();
    // Loading the scene stays outside the timing. Inside it are the frames that the build needs to
    // finish, and one step more.
    return Milliseconds([&] {
        Finish(BuildMode_Generator::BuildFromMapSnapshot(map, false));
        Step();
    });
}

Value::Map Run()
{
    // Declared first and so destroyed last, after the game and the engine that use the folder.
    const TemporaryFolder folder;
    Clock::Freeze(Clock::UnixMillis());
    Engine engine({.window = {.size = {540, 960}, .headless = true}});
    const Game game(PrepareDevice(folder.Path()));
    WaitForIsland();

    // By turns, so that a busy machine slows them alike.
    std::vector<double> large;
    std::vector<double> small;
    for (int round = 0; round < 7; ++round)
    {
        large.push_back(TimeRebuild(MapOf(50, 80)));
        // The small map comes second, so after the last round its 1000 cells are what the frames
        // below show.
        small.push_back(TimeRebuild(MapOf(25, 40)));
    }

    std::vector<double> logic;
    std::vector<double> frames;
    std::vector<double> processor;
    std::vector<double> ownThread;
    // Counted in the main pass and in the shadow map's.
    std::vector<double> triangles;
    std::vector<double> shadowTriangles;
    std::vector<double> draws;
    // The thirty frames below zero run like the others but are not recorded, so the first costs
    // after a rebuild stay out of the figures.
    for (int frame = -30; frame < PanFrames; ++frame)
    {
        const double processorBefore = ProcessorMilliseconds();
        const double ownThreadBefore = ThreadProcessorMilliseconds();
        const DrawCounts drawnBefore = VertexStream::Drawn();
        const DrawCounts shadowsBefore = VertexStream::DrawnForShadows();
        Camera::Main()->GetObject().SetPosition(HomeCameraPosition +
                                                Vec3(std::sin(frame * 0.03f) * 9, 0, frame * 0.07f));
        const double stepped = Milliseconds(Step);
        const double drawn = Milliseconds([&] {
            engine.Draw();
            // Waits until the GL commands are carried out; without it, the time would cover little
            // more than handing them over.
            glFinish();
        });
        if (frame < 0)
            continue;
        logic.push_back(stepped);
        frames.push_back(stepped + drawn);
        processor.push_back(ProcessorMilliseconds() - processorBefore);
        ownThread.push_back(ThreadProcessorMilliseconds() - ownThreadBefore);
        const auto shadows = static_cast<double>(VertexStream::DrawnForShadows().triangles - shadowsBefore.triangles);
        shadowTriangles.push_back(shadows);
        // The total includes the shadow pass, so that is taken off: 900 triangles in all with 300
        // for shadows leave 600. The draw calls below are not split this way.
        triangles.push_back(static_cast<double>(VertexStream::Drawn().triangles - drawnBefore.triangles) - shadows);
        draws.push_back(static_cast<double>(VertexStream::Drawn().draws - drawnBefore.draws));
    }
    return {{"tiles", BuildMode_Manager::Instance()->TileSpawner()->TileDataList.Size()},
            {"frame_ms", Percentile(frames, 0.5)},
            {"frame_p99_ms", Percentile(frames, 0.99)},
            {"frame_cpu_ms", Percentile(processor, 0.5)},
            {"frame_thread_ms", Percentile(ownThread, 0.5)},
            {"logic_ms", Percentile(logic, 0.5)},
            {"triangles", Percentile(triangles, 0.5)},
            {"shadow_triangles", Percentile(shadowTriangles, 0.5)},
            {"draw_calls", Percentile(draws, 0.5)},
            {"rebuild_ms", Percentile(small, 0.5)},
            {"rebuild_growth", Percentile(large, 0.5) / Percentile(small, 0.5)}};
}

const Benchmark IslandBenchmark("island", Run);
} // namespace
} // namespace tov::bench
