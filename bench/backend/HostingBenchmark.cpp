// Real servers on one durable PostgreSQL, all on this machine.

#include "Benchmark.h"
#include "backend/Crowd.h"
#include "server/CrashRun.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

namespace tov::bench
{
namespace
{
constexpr int Kills = 60;
constexpr std::chrono::seconds Duration(5);

double MeasureWrites(int serverCount, int inFlight)
{
    const test::PostgresProcess postgres;
    const TemporaryFolder folder;
    const std::vector<std::string> arguments = {"--database", postgres.Address()};
    std::list<test::ServerProcess> servers;
    std::vector<std::string> urls;
    while (std::ssize(urls) < serverCount)
        urls.push_back(servers.emplace_back(folder.Path(), arguments).Url());
    return std::round(WritesPerSecond(urls, inFlight, Duration));
}

const Benchmark hosting("hosting", [] {
    LogErrorsOnly();
    Value::Map writes;
    Value::Map unawaited;
    for (const int servers : {1, 2, 4})
    {
        writes[std::to_string(servers)] = MeasureWrites(servers, 1);
        unawaited[std::to_string(servers)] = MeasureWrites(servers, 8);
    }
    const test::CrashReport report = test::RunCrashesOnPostgres(Kills);
    return Value::Map{{"writes_per_s", writes},
                      {"writes_per_s_8_in_flight", unawaited},
                      {"kills", Kills},
                      {"acknowledged", report.acknowledged},
                      {"lost", report.lost},
                      {"doubled", report.doubled},
                      {"anomalies", report.anomalies}};
});
} // namespace
} // namespace tov::bench
