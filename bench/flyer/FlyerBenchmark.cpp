// How often a pilot who only taps, with no bonus and no continue, finishes each Solo level of Vaz Urudeda.
// An exact pilot shows that the levels are fair, and one whose taps come late how hard they are.
#include "Benchmark.h"
#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/Game.h"
#include "game/minigames/vaz_urudeda/VazUrudedaScene.h"
#include "play/flyer/BeePilot.h"

namespace tov::bench
{
namespace
{
constexpr int Seeds = 10;
// That is 9,000 steps; a flight still undecided after them counts as not finished.
constexpr int FrameLimit = 30 * 300;

bool Finishes(const flyer::MiniGames_VazUrudedaLevelAsset& level, int seed, int mostFramesLate)
{
    // Seeded before the scene is built, so that whatever it draws from the shared generator
    // repeats for the same seed.
    Random::Shared() = Random(static_cast<std::uint64_t>(seed));
    Object& object = Instantiate([&](Object& root) {
        auto& game = flyer::AddGame(root);
        game.debugMode = true;
        game.levelsToLoad = {level};
    });
    auto& game = object.Require<flyer::MiniGames_VazUrudedaManager>();
    std::optional<bool> hasWon;
    game.winGameEvent.Add(game, [&] { hasWon = true; });
    game.loseGameEvent.Add(game, [&] { hasWon = false; });
    // Needing a continue counts as a loss, since this pilot never takes one.
    game.openOutOfLivesPopupEvent.Add(game, [&] { hasWon = false; });

    flyer::BeePilot pilot;
    // A generator of its own keeps the pilot's delays from shifting the numbers that the game
    // draws.
    Random hesitation(static_cast<std::uint64_t>(seed));
    int tapFrame = -1;
    for (int frame = 0; frame < FrameLimit && !hasWon; ++frame)
    {
        // The pilot is not asked again while a tap is pending. With mostFramesLate at 3, a tap
        // wanted at frame 100 with a delay of 2 falls on frame 102, and the next question comes at
        // 103. At 0 the tap falls on the same frame.
        if (frame > tapFrame && pilot.WantsTap())
            tapFrame = frame + hesitation.Range(0, mostFramesLate + 1);
        if (frame == tapFrame)
            for (const auto action : {PointerInput::Action::Down, PointerInput::Action::Up})
                Input::Get().Feed(PointerInput{action, {430, 330}});
        Engine::Get().Step(flyer::FlightPlanner::Tick);
    }
    object.DestroyNow();
    return hasWon.value_or(false);
}

Value::Array Rates(int mostFramesLate)
{
    Value::Array rates;
    for (const auto& level : flyer::levels::AllSolo())
    {
        int wins = 0;
        for (int seed = 1; seed <= Seeds; ++seed)
            wins += Finishes(level, seed * 1000 + level.levelNumber, mostFramesLate);
        rates.push_back(static_cast<double>(wins) / Seeds);
    }
    return rates;
}

Value::Map Run()
{
    // Declared first, so that the folder outlives the game that keeps its data there.
    const TemporaryFolder folder;
    Engine engine({.window = {.size = {540, 960}, .headless = true}});
    GameOptions options;
    options.dataFolder = folder.Path();
    const Game game(options);
    engine.Step(flyer::FlightPlanner::Tick);
    // Every tap is logged.
    const log::Sink console = log::Redirect([](log::Level level, std::string_view line) {
        if (level == log::Level::Error)
            fmt::print(stderr, "{}\n", line);
    });

    const Value::Map figures{{"seeds", Seeds}, {"rate_by_level", Rates(0)}, {"late_rate_by_level", Rates(3)}};
    log::Redirect(console);
    return figures;
}

const Benchmark FlyerBenchmark("flyer", Run);
} // namespace
} // namespace tov::bench
