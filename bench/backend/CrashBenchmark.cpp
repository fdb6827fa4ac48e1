/*
 * Registers the "crash" benchmark, which has RunCrashes go through 200 kills and passes the counts
 * in its report on as figures beside the number of kills.
 */
#include "Benchmark.h"
#include "server/CrashRun.h"

namespace tov::bench
{
namespace
{
constexpr int Kills = 200;

const Benchmark crash("crash", [] {
    // Every broken connection is a warning.
    LogErrorsOnly();
    const test::CrashReport report = test::RunCrashes(Kills);
    return Value::Map{{"kills", Kills},      {"cuts", report.cuts},       {"acknowledged", report.acknowledged},
                      {"lost", report.lost}, {"doubled", report.doubled}, {"anomalies", report.anomalies}};
});
} // namespace
} // namespace tov::bench
