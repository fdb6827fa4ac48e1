// A real tovaria-server, durable and with its rules on, under load from real sockets on loopback.

#include "Benchmark.h"
#include "backend/Crowd.h"
#include "backend/client/EmbeddedBackend.h"
#include "backend/store/Sqlite.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"
#include "core/Text.h"
#include "server/ServerProcess.h"

#include <fmt/format.h>

#include <atomic>
#include <list>
#include <sys/resource.h>
#include <thread>

namespace tov::bench
{
namespace
{
using namespace backend;
using namespace backend::net;
using namespace std::chrono_literals;

constexpr int Duels = 500;
constexpr int DuelWrites = 50;
constexpr auto DuelWriteInterval = 100ms;
constexpr int Sockets = 10'000;
// The players connected beside the duels, so that 5,000 are in all.
constexpr int Onlookers = 4'000;

// The ceiling: the same disk and settings, the world's page size among them, and nothing but one row per write.
double BareSqliteWritesPerSecond(const std::filesystem::path& file, Steady::duration duration)
{
    WriteFileAtomically(file, "");
    sqlite::Connection connection(file);
    connection.Execute(fmt::format("PRAGMA page_size = {}; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                                   "CREATE TABLE leaves (path TEXT PRIMARY KEY, value) WITHOUT ROWID",
                                   backend::SqlitePageBytes)
                           .c_str());
    sqlite::Statement put(connection, "REPLACE INTO leaves VALUES (?1, ?2)");
    const std::vector<std::string> paths = BarePaths();

    int64_t writes = 0;
    const Steady::time_point start = Steady::now();
    while (Steady::now() < start + duration)
    {
        connection.Execute("BEGIN IMMEDIATE");
        for (const std::string& path : paths)
            put.Run(path, ++writes);
        connection.Execute("COMMIT");
    }
    return PerSecond(writes, start);
}

awaitable<void> Match(LoadClient& first, LoadClient& second, Path& room)
{
    co_await first.Call("Arena", "gameId=fruits&playersCount=2");
    room = InWorld("MatchMaker/fruits/games/" + co_await second.Call("Arena", "gameId=fruits&playersCount=2"));
    for (LoadClient* client : {&first, &second})
        co_await client->Ask({.operation = Operation::Listen, .path = room, .listener = 1});
}

// The score written is the moment at which it was due, so a sender that falls behind counts against the figure.
awaitable<void> PostScores(LoadClient& client, Path room, Steady::time_point due)
{
    asio::steady_timer timer(co_await asio::this_coro::executor);
    const Path score = room / "users" / client.Uid() / "score";
    for (int write = 0; write < DuelWrites; ++write, due += DuelWriteInterval)
    {
        timer.expires_at(due);
        co_await timer.async_wait(Await);
        co_await client.Send(Write(score, due.time_since_epoch().count()));
    }
}

awaitable<void> HearOpponent(LoadClient& client, std::vector<double>& delays)
{
    for (int heard = 0; heard < DuelWrites;)
    {
        const Reply reply = co_await client.Receive();
        if (reply.Answers())
            continue;
        const Steady::time_point due(Steady::duration(reply.notices.at(0).change.value.ToInt64()));
        delays.push_back(std::chrono::duration<double, std::milli>(Steady::now() - due).count());
        ++heard;
    }
}

awaitable<void> JoinAndListen(LoadClient& client)
{
    co_await client.Connect();
    co_await client.SignIn();
    co_await client.Ask({.operation = Operation::Listen, .path = InWorld("Players/" + client.Uid()), .listener = 1});
}

awaitable<void> StandBy(LoadClient& client, const std::atomic<bool>& leaving)
{
    try
    {
        while (true)
            co_await client.Receive();
    }
    catch (const std::exception&)
    {
        if (!leaving)
            throw;
    }
}

// Players who are signed in and listen to their own records, and do nothing else. They keep reading on a thread of
// their own, so that they answer the server's pings.
class Onlooking
{
public:
    Onlooking(const std::string& url, int count) : _crowd(url)
    {
        while (std::ssize(_crowd.clients) < count)
        {
            _crowd.Start(JoinAndListen(_crowd.Add()));
            if (_crowd.clients.size() % 100 == 0)
                _crowd.FinishAll();
        }
        _crowd.FinishAll();
        for (LoadClient& client : _crowd.clients)
            _crowd.Start(StandBy(client, _leaving));
        _thread = std::thread([this] { _crowd.FinishAll(); });
    }

    ~Onlooking()
    {
        _leaving = true;
        _crowd.Post([this] {
            for (LoadClient& client : _crowd.clients)
                client.Close();
        });
        _thread.join();
    }

    Onlooking(const Onlooking&) = delete;

private:
    Crowd _crowd;
    std::atomic<bool> _leaving = false;
    std::thread _thread;
};

// How long a player in a duel waits to hear the other's score, while the rest of the players are connected too.
std::vector<double> DuelDelays(const std::string& url)
{
    const Onlooking onlookers(url, Onlookers);
    Crowd crowd(url);
    std::vector<Path> rooms(Duels);
    for (Path& room : rooms)
    {
        LoadClient& first = crowd.AddPlayer();
        crowd.Finish(Match(first, crowd.AddPlayer(), room));
    }
    std::vector<double> delays;
    const Steady::time_point start = Steady::now() + 200ms;
    int seat = 0;
    for (LoadClient& client : crowd.clients)
    {
        crowd.Start(
            PostScores(client, rooms[seat / 2], start + Steady::duration(DuelWriteInterval) * seat / (2 * Duels)));
        crowd.Start(HearOpponent(client, delays));
        ++seat;
    }
    crowd.FinishAll();
    return delays;
}

awaitable<void> ListenToData(LoadClient& client, int& answered)
{
    co_await client.Ask({.operation = Operation::Listen, .path = InWorld("Data"), .listener = 1});
    ++answered;
}

// How many sockets answer once all of them are open.
int SocketsHeld(const std::string& url)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    const size_t wanted = std::min<size_t>(Sockets, limit.rlim_max - 100);

    Crowd crowd(url);
    while (crowd.clients.size() < wanted)
    {
        crowd.Start(crowd.Add().Connect());
        if (crowd.clients.size() % 100 == 0)
            crowd.FinishAll();
    }
    crowd.FinishAll();
    int answered = 0;
    for (LoadClient& client : crowd.clients)
        crowd.Start(ListenToData(client, answered));
    crowd.FinishAll();
    return answered;
}

void FillBoard(EmbeddedBackend& world, const std::string& game, int64_t rows)
{
    Value board;
    for (int64_t row = 0; row < rows; ++row)
        board.Set(fmt::format("player{:022}", row),
                  Value::Map{{"score", row * 7919 % 100'003}, {"name", "Lumo Helper"}, {"avatarIndex", 0}});
    world.Write("Communauté/Leaderboard/" + game, std::move(board));
}

awaitable<void> ReadTop50(LoadClient& client, std::string game)
{
    const Range top{.orderBy = "score", .limit = 50, .fromEnd = true};
    const Reply reply = co_await client.Ask({.path = InWorld("Communauté/Leaderboard/" + game), .range = top});
    if (reply.order.size() != 50)
        throw std::runtime_error("The leaderboard has no top 50");
}

// The medians on the small and on the large board, read in turns.
std::pair<double, double> Top50Milliseconds(const std::string& url)
{
    Crowd crowd(url);
    LoadClient& client = crowd.AddPlayer();
    std::vector<double> small;
    std::vector<double> large;
    for (int round = 0; round < 500; ++round)
    {
        small.push_back(Milliseconds([&] { crowd.Finish(ReadTop50(client, "abeilles")); }));
        large.push_back(Milliseconds([&] { crowd.Finish(ReadTop50(client, "animaux")); }));
    }
    return {Percentile(small, 0.5), Percentile(large, 0.5)};
}

// In short turns, so that whatever else the machine does weighs on both sides alike.
Value::Map MeasureWrites(const std::string& url, const std::filesystem::path& bareFile)
{
    std::vector<double> bare;
    std::vector<double> awaited;
    std::vector<double> unawaited;
    for (int round = 0; round < 7; ++round)
    {
        bare.push_back(BareSqliteWritesPerSecond(bareFile, 500ms));
        awaited.push_back(WritesPerSecond({url}, 1, 700ms));
        unawaited.push_back(WritesPerSecond({url}, 8, 500ms));
    }
    const auto median = [](const std::vector<double>& rates) { return std::round(Percentile(rates, 0.5)); };
    return {{"bare_sqlite_writes_per_s", median(bare)},
            {"writes_per_s", median(awaited)},
            {"share_of_bare_sqlite", median(awaited) / median(bare)},
            {"writes_per_s_8_in_flight", median(unawaited)},
            {"share_8_in_flight", median(unawaited) / median(bare)}};
}

Value::Map MeasureLoad(const std::filesystem::path& folder)
{
    const test::ServerProcess server(folder, OneAddressForAll);
    Value::Map figures = MeasureWrites(server.Url(), folder / "bare.db");
    const std::vector<double> delays = DuelDelays(server.Url());
    const int sockets = SocketsHeld(server.Url());
    figures.insert({{"listener_p50_ms", Percentile(delays, 0.5)},
                    {"listener_p99_ms", Percentile(delays, 0.99)},
                    {"sockets", sockets},
                    {"server_peak_mb", server.PeakMegabytes()}});
    return figures;
}

awaitable<void> AskRank(LoadClient& client, std::string game)
{
    const std::string rank = co_await client.Call("rank-MiniGames_SetScoreAndGetRank",
                                                  "gameID=" + game + "&score=0&name=Lumo&avatarIndex=0");
    if (!text::ParseInt64(rank))
        throw std::runtime_error("No rank came back: " + rank);
}

// A bottom player's rank on the small and on the large board, asked in turns.
std::pair<std::vector<double>, std::vector<double>> RankMilliseconds(const std::string& url)
{
    Crowd crowd(url);
    LoadClient& client = crowd.AddPlayer();
    std::vector<double> small;
    std::vector<double> large;
    for (int round = 0; round < 300; ++round)
    {
        small.push_back(Milliseconds([&] { crowd.Finish(AskRank(client, "abeilles")); }));
        large.push_back(Milliseconds([&] { crowd.Finish(AskRank(client, "animaux")); }));
    }
    return {small, large};
}

awaitable<void> KeepAskingRanks(LoadClient& client, const std::atomic<bool>& stopping, int64_t& asked)
{
    while (!stopping)
    {
        co_await AskRank(client, "animaux");
        ++asked;
    }
}

// The world's writes while `askers` players ask for their ranks on the large board back to back.
double WritesWhileRanking(const std::string& url, int askers)
{
    Crowd crowd(url);
    while (std::ssize(crowd.clients) < askers)
        crowd.AddPlayer();
    std::atomic<bool> stopping = false;
    int64_t asked = 0;
    std::thread ranking([&] {
        for (LoadClient& client : crowd.clients)
            crowd.Start(KeepAskingRanks(client, stopping, asked));
        crowd.FinishAll();
    });
    std::this_thread::sleep_for(200ms);
    const double writes = WritesPerSecond({url}, 1, 700ms);
    stopping = true;
    ranking.join();
    if (askers > 0 && asked == 0)
        throw std::runtime_error("No rank was asked for");
    return writes;
}

Value::Map MeasureBoards(const std::filesystem::path& folder)
{
    {
        EmbeddedBackend world({.folder = folder, .gameData = test::BackendSettingsFile()});
        FillBoard(world, "abeilles", 1000);
        FillBoard(world, "animaux", 1'000'000);
    }
    const test::ServerProcess server(folder, OneAddressForAll);
    const auto [small, large] = Top50Milliseconds(server.Url());
    const auto [smallRanks, largeRanks] = RankMilliseconds(server.Url());
    std::vector<double> alone;
    std::vector<double> ranking;
    for (int round = 0; round < 5; ++round)
    {
        alone.push_back(WritesWhileRanking(server.Url(), 0));
        ranking.push_back(WritesWhileRanking(server.Url(), 100));
    }
    return {{"top50_ms", large},
            {"top50_growth", large / small},
            {"rank_p50_ms", Percentile(largeRanks, 0.5)},
            {"rank_p99_ms", Percentile(largeRanks, 0.99)},
            {"rank_growth", Percentile(largeRanks, 0.5) / Percentile(smallRanks, 0.5)},
            {"writes_while_ranking", Percentile(ranking, 0.5) / Percentile(alone, 0.5)}};
}

const Benchmark backendBenchmark("backend", [] {
    const TemporaryFolder folder;
    Value::Map figures = MeasureLoad(folder.Path() / "load");
    figures.merge(MeasureBoards(folder.Path() / "boards"));
    return figures;
});
} // namespace
} // namespace tov::bench
