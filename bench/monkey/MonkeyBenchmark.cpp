#include "Benchmark.h"
#include "core/Log.h"
#include "play/game/Monkey.h"

#include <algorithm>

namespace tov::bench
{
namespace
{
// TOVARIA_MONKEY_INPUTS and TOVARIA_MONKEY_SEED change the run; TOVARIA_MONKEY_MEMORY prints the resident set at every
// round trip.
Value::Map Run()
{
    const char* inputs = std::getenv("TOVARIA_MONKEY_INPUTS");
    const char* seed = std::getenv("TOVARIA_MONKEY_SEED");
    // The resident set at each return to the island. It stands on either of two levels about 27 MB apart, the upper
    // one for stretches of several round trips, so growth compares the lowest of twenty round trips at each end.
    std::vector<double> rssByTrip;
    test::Monkey monkey({.seed = seed ? std::stoull(seed) : 1,
                         .inputs = inputs ? std::stoi(inputs) : 1'000'000,
                         .roundTripDone = [&](int trips) {
                             rssByTrip.push_back(ResidentMegabytes());
                             if (std::getenv("TOVARIA_MONKEY_MEMORY"))
                                 fmt::print(stderr, "round trip {}: {:.1f} MB resident\n", trips, rssByTrip.back());
                         }});
    const test::Monkey::Figures figures = monkey.Run();
    for (const std::string& fault : figures.faults)
        fmt::print(stderr, "{}\n", fault);
    Value::Map result{{"inputs", figures.inputs},
                      {"crashes", figures.crashes},
                      {"stuck", figures.stuck},
                      {"bad_state", figures.badState},
                      {"round_trips", figures.roundTrips},
                      {"games", test::Monkey::Counts(figures.gamesPlayed)},
                      {"modes", test::Monkey::Counts(figures.modesPlayed)},
                      {"no_way_in", figures.noWayIn},
                      {"restarts", figures.restarts},
                      {"restarts_to_go_home", figures.restartsToGoHome},
                      {"error_lines", figures.errorLines},
                      {"rss_mb", ResidentMegabytes()}};
    // Round trips 11 to 30 against 191 to 210.
    const auto floor = [&](int first) {
        return *std::ranges::min_element(rssByTrip.begin() + first - 1, rssByTrip.begin() + first + 19);
    };
    if (rssByTrip.size() >= 210)
        result["rss_growth"] = floor(191) / floor(11);
    return result;
}

const Benchmark MonkeyBenchmark("monkey", Run);
} // namespace
} // namespace tov::bench
