#include "Benchmark.h"
#include "core/Log.h"
#include "server/CrashRun.h"

namespace tov::bench
{
namespace
{
constexpr int Kills = 200;

const Benchmark crash("crash", [] {
    // Every broken connection is a warning.
    log::Redirect([](log::Level level, std::string_view line) {
        if (level == log::Level::Error)
            fmt::print(stderr, "{}\n", line);
    });
    const test::CrashReport report = test::RunCrashes(Kills);
    return Value::Map{{"kills", Kills},      {"cuts", report.cuts},       {"acknowledged", report.acknowledged},
                      {"lost", report.lost}, {"doubled", report.doubled}, {"anomalies", report.anomalies}};
});
} // namespace
} // namespace tov::bench
