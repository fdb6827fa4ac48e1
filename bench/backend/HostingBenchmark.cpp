// Real servers on one durable PostgreSQL, all on this machine.

#include "Benchmark.h"
#include "backend/Crowd.h"
#include "backend/store/Postgres.h"
#include "backend/store/PostgresStore.h"
#include "server/CrashRun.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <future>
#include <map>
#include <thread>

#include <sys/prctl.h>

namespace tov::bench
{
namespace
{
using namespace std::chrono_literals;

constexpr int Kills = 60;
constexpr int Rounds = 5;
constexpr int FailoverWrites = 5000;
// The ideal write path's sessions, and what a write takes outside the database there, in microseconds.
constexpr int IdealSessions = 8;
static_assert(Writers % IdealSessions == 0, "Each session commits as many writers");
constexpr std::array IdealOutsideMicroseconds = {0, 150, 300, 450};

// As long as a receipt's path on a server.
std::string IdealReceipt(int writer)
{
    return fmt::format(".system/clientReceipts/{:0>110}/", writer);
}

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

// The rows that IdealWritesPerSecond writes, in a world of its own in `database`, with its schema as a server makes it.
void MakeIdealWorld(const test::PostgresProcess& postgres, const std::string& database)
{
    postgres.Execute("CREATE DATABASE " + database);
    backend::OpenPostgresStore(postgres.Address(database), true);
    backend::postgres::Connection connection(postgres.Address(database));
    const std::vector<std::string> players = BarePaths();
    for (int writer = 0; writer < Writers; ++writer)
    {
        constexpr const char* Insert = "INSERT INTO tovaria.leaves VALUES (convert_to($1::text, 'UTF8'), '0')";
        connection.Send(Insert, {players[writer]});
        connection.Send(Insert, {IdealReceipt(writer)});
    }
    connection.Query("SELECT 1");
}

// What the instance gives a write path that costs nothing beyond the database: the writers in `sessions` sessions, each
// of which commits its share of them durably in one round trip, much as a server that shares a world commits a batch
// (the locks of the records and of the nodes above them, the single values and receipts in one statement, a read of the
// journal, the transaction's id, its journal row and a notice), and then waits `outside` before the next, for what a
// write takes outside the database: the way to a server and back, and the server's own work.
double IdealWritesPerSecond(const std::string& address, int sessions, std::chrono::microseconds outside,
                            Steady::duration duration)
{
    constexpr const char* Locks = "SELECT tovaria.take_locks_at_once($1::text::bigint[], $2::text)";
    constexpr const char* Put = R"(UPDATE tovaria.leaves SET value = convert_to(new.value, 'UTF8')
        FROM unnest($1::text::text[], $2::text::text[]) AS new(path, value)
        WHERE leaves.path = convert_to(new.path, 'UTF8'))";
    constexpr const char* Read = R"(
        SELECT pg_snapshot_xmin(s)::text, pg_snapshot_xmax(s)::text, position::text, author, commits
        FROM pg_current_snapshot() s
        LEFT JOIN tovaria.journal ON position >= (SELECT last_value FROM tovaria.positions) - 4
        ORDER BY journal.position)";
    constexpr const char* Journal = "INSERT INTO tovaria.journal VALUES (nextval('tovaria.positions'), $1, $2)";
    const int batch = Writers / sessions;
    std::vector<backend::postgres::Connection> connections;
    while (std::ssize(connections) < sessions)
    {
        // The plans that a server's sessions use.
        connections.emplace_back(address).Execute(
            "SET plan_cache_mode = force_generic_plan; SET enable_seqscan = off; SET enable_bitmapscan = off; "
            "SET jit = off");
    }
    // Each turn finds the journal as short as the last.
    connections.front().Query("TRUNCATE tovaria.journal");
    connections.front().Query("INSERT INTO tovaria.journal VALUES (0, '', '[]')");
    const std::vector<std::string> players = BarePaths();
    std::atomic<int64_t> writes = 0;
    const Steady::time_point start = Steady::now();
    std::vector<std::future<void>> loops;
    for (int session = 0; session < sessions; ++session)
    {
        loops.push_back(std::async(std::launch::async, [&, session] {
            // A wait as long as asked for, not the kernel's default 50 µs more.
            prctl(PR_SET_TIMERSLACK, 1);
            // As many locks as a server's batch takes, on keys that no server takes: six shared on the nodes above
            // the records, three that wait for them and three that fail should they be held, and three exclusive
            // for each write, on the records that it touches.
            std::string keys = "{1,2,3,4,5,6";
            std::string modes = "SSSsss";
            std::string paths;
            std::string values;
            std::string commits;
            for (int writer = session * batch; writer < (session + 1) * batch; ++writer)
            {
                for (int key = 0; key < 3; ++key)
                    keys += fmt::format(",{}", 1'000'000 + key * 100'000 + writer);
                modes += "xxx";
                const char* comma = paths.empty() ? "" : ",";
                paths += fmt::format(R"({}"{}","{}")", comma, players[writer], IdealReceipt(writer));
                values += fmt::format(R"({}"12","{{\"at\":1,\"answer\":{{\"ok\":true}}}}")", comma);
                commits += fmt::format(R"({}[["{}",12]],[["{}",{{"at":1,"answer":{{"ok":true}}}}]])", comma,
                                       players[writer], IdealReceipt(writer));
            }
            keys += '}';
            paths = '{' + paths + '}';
            values = '{' + values + '}';
            commits = '[' + commits + ']';
            backend::postgres::Connection& connection = connections[session];
            const std::string author = fmt::format("ideal{}", session);
            for (int64_t commit = 1; Steady::now() < start + duration; ++commit)
            {
                connection.Send("BEGIN");
                connection.Send(Locks, {keys, modes});
                connection.Send(Put, {paths, values});
                connection.Send(Read);
                connection.Send("SELECT pg_current_xact_id()::text");
                connection.Send(Journal, {fmt::format("{} {}", author, commit), commits});
                connection.Send("COMMIT");
                connection.Query("SELECT pg_notify('tovaria', $1)", {author});
                writes += batch;
                if (outside.count() > 0)
                    std::this_thread::sleep_for(outside);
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
    // Beside four servers that share a world, what a write path that cost nothing beyond the database would take: in
    // turns of its own with the bare loop, once the servers' are over, so that its writes weigh on none of theirs. On
    // its own, so that should it fail, the servers' figures stand.
    if (serverCount == 4 && worlds == Worlds::Shared)
        try
        {
            MakeIdealWorld(postgres, "ideal");
            std::vector<double> idealBare;
            std::map<int, std::vector<double>> ideal;
            for (int round = 0; round < Rounds; ++round)
            {
                idealBare.push_back(BarePostgresWritesPerSecond(postgres, 700ms));
                for (const int outside : IdealOutsideMicroseconds)
                {
                    ideal[outside].push_back(IdealWritesPerSecond(postgres.Address("ideal"), IdealSessions,
                                                                  std::chrono::microseconds(outside), 700ms));
                }
            }
            measured["ideal_bare"] = median(idealBare);
            for (const auto& [outside, rates] : ideal)
                measured["ideal"].Set(fmt::format("{:.2f}", outside / 1000.0), median(rates));
        }
        catch (const std::exception& failure)
        {
            measured["ideal_failed"] = failure.what();
        }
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
    Value ideal;
    Value idealBare;
    Value idealShares;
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
        if (const auto found = measured.find("ideal"); found != measured.end())
        {
            ideal = found->second;
            idealBare = measured.at("ideal_bare");
            for (const auto& [outside, rate] : ideal.Children())
                idealShares.Set(outside, rate.AsDouble() / idealBare.AsDouble());
        }
        if (const auto failed = measured.find("ideal_failed"); failed != measured.end())
            ideal = Value::Map{{"failed", failed->second}};
    }
    Value::Map figures{{"bare_postgres_writes_per_s", bare},
                       {"writes_per_s", writes},
                       {"writes_per_s_8_in_flight", unawaited},
                       {"share_of_bare_postgres", shares.at("1")},
                       {"share_of_bare_postgres_4", shares.at("4")},
                       {"shares_of_bare_postgres", shares},
                       {"bare_postgres_writes_per_s_side_by_side", sideBySide},
                       {"ideal_writes_per_s_4", ideal},
                       {"ideal_bare_postgres_writes_per_s", idealBare},
                       {"ideal_shares_of_bare_postgres_4", idealShares}};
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
