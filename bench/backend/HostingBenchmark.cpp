// Real servers on one durable PostgreSQL, all on this machine.

#include "Benchmark.h"
#include "backend/Crowd.h"
#include "backend/store/Postgres.h"
#include "server/CrashRun.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <fmt/format.h>

namespace tov::bench
{
namespace
{
using namespace std::chrono_literals;

constexpr int Kills = 60;
constexpr int Rounds = 5;
constexpr int FailoverWrites = 5000;

// The ceiling: one session that commits a row for each of the writers durably, over and over, on the same instance.
double BarePostgresWritesPerSecond(const test::PostgresProcess& postgres, Steady::duration duration)
{
    backend::postgres::Connection connection(postgres.Address());
    connection.Execute("CREATE TABLE IF NOT EXISTS bare (path bytea PRIMARY KEY, value bytea NOT NULL)");
    const std::vector<std::string> paths = BarePaths();
    int64_t writes = 0;
    const Steady::time_point start = Steady::now();
    while (Steady::now() < start + duration)
    {
        connection.Send("BEGIN");
        for (const std::string& path : paths)
            connection.Send("INSERT INTO bare VALUES ($1, $2) ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                            {path, std::to_string(++writes)});
        connection.Query("COMMIT");
    }
    return PerSecond(writes, start);
}

// The servers' writes and the bare loop's, in turns, so that whatever else the machine does weighs on both alike.
Value::Map MeasureWrites(int serverCount)
{
    const test::PostgresProcess postgres;
    const TemporaryFolder folder;
    std::vector<std::string> arguments = OneAddressForAll;
    arguments.insert(arguments.end(), {"--database", postgres.Address()});
    std::list<test::ServerProcess> servers;
    std::vector<std::string> urls;
    while (std::ssize(urls) < serverCount)
        urls.push_back(servers.emplace_back(folder.Path(), arguments).Url());
    std::vector<double> bare;
    std::vector<double> awaited;
    std::vector<double> unawaited;
    for (int round = 0; round < Rounds; ++round)
    {
        bare.push_back(BarePostgresWritesPerSecond(postgres, 700ms));
        awaited.push_back(WritesPerSecond(urls, 1, 1s));
        unawaited.push_back(WritesPerSecond(urls, 8, 700ms));
    }
    const auto median = [](const std::vector<double>& rates) { return std::round(Percentile(rates, 0.5)); };
    return {{"bare", median(bare)}, {"awaited", median(awaited)}, {"unawaited", median(unawaited)}};
}

// The writes' figures for one, two and four servers.
Value::Map MeasureWriteFigures()
{
    Value::Map bare;
    Value::Map writes;
    Value::Map unawaited;
    Value::Map shares;
    for (const int servers : {1, 2, 4})
    {
        const Value::Map measured = MeasureWrites(servers);
        const std::string name = std::to_string(servers);
        bare[name] = measured.at("bare");
        writes[name] = measured.at("awaited");
        unawaited[name] = measured.at("unawaited");
        shares[name] = measured.at("awaited").AsDouble() / measured.at("bare").AsDouble();
    }
    Value::Map figures{{"bare_postgres_writes_per_s", bare},         {"writes_per_s", writes},
                       {"writes_per_s_8_in_flight", unawaited},      {"share_of_bare_postgres", shares.at("1")},
                       {"share_of_bare_postgres_4", shares.at("4")}, {"shares_of_bare_postgres", shares}};
    return figures;
}

const Benchmark hosting("hosting", [] {
    LogErrorsOnly();
    Value::Map figures = MeasureWriteFigures();
    // Each part on its own, so that one that cannot finish still leaves the others' figures.
    try
    {
        const test::CrashReport report = test::RunCrashesOnPostgres(Kills);
        figures.insert({{"kills", Kills},
                        {"acknowledged", report.acknowledged},
                        {"lost", report.lost},
                        {"doubled", report.doubled},
                        {"anomalies", report.anomalies}});
    }
    catch (const std::exception& failure)
    {
        figures["kills_failed"] = failure.what();
    }
    try
    {
        const test::FailoverReport failover = test::RunFailover(FailoverWrites);
        figures.insert({{"failover_acknowledged", failover.acknowledged},
                        {"failover_lost", failover.lost},
                        {"failover_doubled", failover.doubled},
                        {"failover_anomalies", failover.anomalies},
                        {"failover_unanswered", failover.unanswered},
                        {"failover_s", failover.seconds}});
    }
    catch (const std::exception& failure)
    {
        figures["failover_failed"] = failure.what();
    }
    return figures;
});

// The writes' figures alone, without the kills and the failover, which take most of the time.
const Benchmark hostingWrites("hosting-writes", [] {
    LogErrorsOnly();
    return MeasureWriteFigures();
});
} // namespace
} // namespace tov::bench
