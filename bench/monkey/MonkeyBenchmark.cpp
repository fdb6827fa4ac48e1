#include "Benchmark.h"
#include "core/Log.h"
#include "play/game/Monkey.h"

namespace tov::bench
{
namespace
{
// TOVARIA_MONKEY_INPUTS and TOVARIA_MONKEY_SEED change the run.
Value::Map Run()
{
    const char* inputs = std::getenv("TOVARIA_MONKEY_INPUTS");
    const char* seed = std::getenv("TOVARIA_MONKEY_SEED");
    std::optional<double> rssAt20;
    std::optional<double> rssAt200;
    test::Monkey monkey({.seed = seed ? std::stoull(seed) : 1,
                         .inputs = inputs ? std::stoi(inputs) : 1'000'000,
                         .roundTripDone = [&](int trips) {
                             if (trips == 20)
                                 rssAt20 = ResidentMegabytes();
                             if (trips == 200)
                                 rssAt200 = ResidentMegabytes();
                         }});
    const test::Monkey::Figures figures = monkey.Run();
    for (const std::string& fault : figures.faults)
        fmt::print(stderr, "{}\n", fault);
    Value::Map games;
    for (const auto& [game, trips] : figures.gamesPlayed)
        games[game] = trips;
    Value::Map result{{"inputs", figures.inputs},
                      {"crashes", figures.crashes},
                      {"stuck", figures.stuck},
                      {"bad_state", figures.badState},
                      {"round_trips", figures.roundTrips},
                      {"games", std::move(games)},
                      {"restarts", figures.restarts},
                      {"restarts_to_go_home", figures.restartsToGoHome},
                      {"error_lines", figures.errorLines},
                      {"rss_mb", ResidentMegabytes()}};
    if (rssAt20 && rssAt200)
        result["rss_growth"] = *rssAt200 / *rssAt20;
    return result;
}

const Benchmark MonkeyBenchmark("monkey", Run);
} // namespace
} // namespace tov::bench
