// Real servers on one durable PostgreSQL, all on this machine.

#include "Benchmark.h"
#include "backend/Crowd.h"
#include "backend/store/Postgres.h"
#include "server/CrashRun.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <fmt/format.h>

#include <atomic>
#include <future>

namespace tov::bench
{
namespace
{
using namespace std::chrono_literals;

constexpr int Kills = 60;
constexpr int Rounds = 5;
constexpr int FailoverWrites = 5000;

// The yardstick: sessions that commit a row for each of the writers durably, over and over, on the same instance. With
// more than one, the writers are split between them as the servers split them, and they commit side by side.
double BarePostgresWritesPerSecond(const test::PostgresProcess& postgres, Steady::duration duration, int sessions = 1)
{
    std::vector<backend::postgres::Connection> connections;
    while (std::ssize(connections) < sessions)
        connections.emplace_back(postgres.Address());
    connections.front().Execute("CREATE TABLE IF NOT EXISTS bare (path bytea PRIMARY KEY, value bytea NOT NULL)");
    const std::vector<std::string> paths = BarePaths();
    std::atomic<int64_t> writes = 0;
    const Steady::time_point start = Steady::now();
    std::vector<std::future<void>> loops;
    for (int session = 0; session < sessions; ++session)
    {
        loops.push_back(std::async(std::launch::async, [&, session] {
            backend::postgres::Connection& connection = connections[session];
            while (Steady::now() < start + duration)
            {
                connection.Send("BEGIN");
                for (size_t path = session; path < paths.size(); path += sessions)
                {
                    connection.Send(
                        "INSERT INTO bare VALUES ($1, $2) ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                        {paths[path], std::to_string(++writes)});
                }
                connection.Query("COMMIT");
            }
        }));
    }
    for (std::future<void>& loop : loops)
        loop.get();
    return PerSecond(writes, start);
}

// Whether servers share one world, or each keeps a world of its own in a database of its own on the same instance: then
// none is ever held up by another's records or reads another's commits, and what they take together is what this
// instance gives these servers once they share nothing but it.
enum class Worlds
{
    Shared,
    Apart,
};

// The servers' writes and the bare loop's, in turns, so that whatever else the machine does weighs on both alike.
Value::Map MeasureWrites(int serverCount, Worlds worlds = Worlds::Shared)
{
    const test::PostgresProcess postgres;
    const TemporaryFolder folder;
    std::list<test::ServerProcess> servers;
    std::vector<std::string> urls;
    while (std::ssize(urls) < serverCount)
    {
        std::string database = "postgres";
        if (worlds == Worlds::Apart)
        {
            database = fmt::format("world{}", urls.size());
            postgres.Execute("CREATE DATABASE " + database);
        }
        std::vector<std::string> arguments = OneAddressForAll;
        arguments.insert(arguments.end(), {"--database", postgres.Address(database)});
        urls.push_back(servers.emplace_back(folder.Path(), arguments).Url());
    }
    std::vector<double> bare;
    std::vector<double> bareSideBySide;
    std::vector<double> awaited;
    std::vector<double> unawaited;
    for (int round = 0; round < Rounds; ++round)
    {
        bare.push_back(BarePostgresWritesPerSecond(postgres, 700ms));
        if (serverCount > 1 && worlds == Worlds::Shared)
            bareSideBySide.push_back(BarePostgresWritesPerSecond(postgres, 700ms, serverCount));
        awaited.push_back(WritesPerSecond(urls, 1, 1s));
        unawaited.push_back(WritesPerSecond(urls, 8, 700ms));
    }
    const auto median = [](const std::vector<double>& rates) { return std::round(Percentile(rates, 0.5)); };
    Value::Map measured{{"bare", median(bare)}, {"awaited", median(awaited)}, {"unawaited", median(unawaited)}};
    if (!bareSideBySide.empty())
        measured["bare_side_by_side"] = median(bareSideBySide);
    return measured;
}

// The writes' figures for one, two and four servers that share a world, and for four that do not.
Value::Map MeasureWriteFigures()
{
    Value::Map bare;
    Value::Map writes;
    Value::Map unawaited;
    Value::Map shares;
    Value::Map sideBySide;
    for (const int servers : {1, 2, 4})
    {
        const Value::Map measured = MeasureWrites(servers);
        const std::string name = std::to_string(servers);
        bare[name] = measured.at("bare");
        writes[name] = measured.at("awaited");
        unawaited[name] = measured.at("unawaited");
        shares[name] = measured.at("awaited").AsDouble() / measured.at("bare").AsDouble();
        if (servers > 1)
            sideBySide[name] = measured.at("bare_side_by_side");
    }
    Value::Map figures{{"bare_postgres_writes_per_s", bare},
                       {"writes_per_s", writes},
                       {"writes_per_s_8_in_flight", unawaited},
                       {"share_of_bare_postgres", shares.at("1")},
                       {"share_of_bare_postgres_4", shares.at("4")},
                       {"shares_of_bare_postgres", shares},
                       {"bare_postgres_writes_per_s_side_by_side", sideBySide}};
    // Four servers with a world each: how far the four that share one fall short of what the instance gives them. On
    // its own, so that should it fail, the figures above stand.
    try
    {
        const Value::Map apart = MeasureWrites(4, Worlds::Apart);
        figures.insert(
            {{"bare_postgres_writes_per_s_4_apart", apart.at("bare")},
             {"writes_per_s_4_apart", apart.at("awaited")},
             {"share_of_bare_postgres_4_apart", apart.at("awaited").AsDouble() / apart.at("bare").AsDouble()}});
    }
    catch (const std::exception& failure)
    {
        figures["apart_failed"] = failure.what();
    }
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
