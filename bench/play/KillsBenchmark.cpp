/*
 * Runs the repeated kills of the game that test::KillRepeatedly makes, and returns its counts as
 * the benchmark's figures.
 */
#include "Benchmark.h"
#include "play/game/Kills.h"

#include <fmt/format.h>

namespace tov::bench
{
namespace
{
// TOVARIA_KILLS and TOVARIA_KILLS_SEED change the run.
Value::Map Run()
{
    LogErrorsOnly();
    const char* kills = std::getenv("TOVARIA_KILLS");
    const char* seed = std::getenv("TOVARIA_KILLS_SEED");
    // Unset variables give seed 1 and 200 kills; text that is not a number makes the conversion
    // throw before the run starts.
    const test::KillFigures figures =
        test::KillRepeatedly({.seed = seed ? std::stoull(seed) : 1, .kills = kills ? std::stoi(kills) : 200});
    for (const std::string& fault : figures.faults)
        fmt::print(stderr, "{}\n", fault);
    return {{"kills", figures.kills},     {"lost", figures.lost},
            {"doubled", figures.doubled}, {"spending_taps", figures.spendingTaps},
            {"stuck", figures.stuck},     {"error_lines", figures.errorLines}};
}

const Benchmark KillsBenchmark("kills", Run);
} // namespace
} // namespace tov::bench
