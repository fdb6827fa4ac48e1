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
#include <cmath>
#include <fcntl.h>
#include <future>
#include <list>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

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

double SecondOfTheDay()
{
    return std::fmod(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(),
                     86'400.0);
}

// Where a delivery's time went: how late its writer sent it, and how long it then took to be heard.
struct Deliveries
{
    std::vector<double> delays;
    std::vector<double> sendingLate;
    std::vector<double> afterSending;
    // Each write's due moment (its value) and when its writer sent it.
    std::unordered_map<Steady::rep, Steady::time_point> sent;
    // The longest that a timer of 1 ms on the clients' thread, and a sleep of 1 ms on an idle thread of its own, woke
    // up late while the duels ran: the clients' own stall, and the machine's.
    double clientsStallMs = 0;
    double machineStallMs = 0;
    // The share of the duels' time that the clients' thread was running.
    double clientsBusy = 0;
    // The longest that a sync of a small file beside the world's took meanwhile: the disk's own stall, which every
    // durable write and so every notice waits for.
    double diskStallMs = 0;
    // The slowest deliveries, with when they were heard, for the log.
    struct Slow
    {
        double atMs;
        double delayMs;
        double sendingLateMs;
        // Seconds since midnight UTC, to set beside a trace of the server.
        double wallS;
    };
    std::vector<Slow> slowest;
    // The probes' stalls of 5 ms or more: which probe, seconds since midnight UTC, and how long.
    struct Stall
    {
        const char* probe;
        double wallS;
        double ms;
    };
    std::vector<Stall> stalls;
    std::mutex stallsMutex;
    void Note(const char* probe, double ms)
    {
        if (ms < 5)
            return;
        const std::lock_guard lock(stallsMutex);
        stalls.push_back({probe, SecondOfTheDay(), ms});
    }
};

double MillisecondsBetween(Steady::time_point from, Steady::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The score written is the moment at which it was due, so a sender that falls behind counts against the figure.
awaitable<void> PostScores(LoadClient& client, Path room, Steady::time_point due, Deliveries& deliveries)
{
    asio::steady_timer timer(co_await asio::this_coro::executor);
    const Path score = room / "users" / client.Uid() / "score";
    for (int write = 0; write < DuelWrites; ++write, due += DuelWriteInterval)
    {
        timer.expires_at(due);
        co_await timer.async_wait(Await);
        deliveries.sent[due.time_since_epoch().count()] = Steady::now();
        co_await client.Send(Write(score, due.time_since_epoch().count()));
    }
}

awaitable<void> HearOpponent(LoadClient& client, Steady::time_point start, Deliveries& deliveries)
{
    for (int heard = 0; heard < DuelWrites;)
    {
        const Reply reply = co_await client.Receive();
        if (reply.Answers())
            continue;
        const Steady::time_point now = Steady::now();
        const Steady::time_point due(Steady::duration(reply.notices.at(0).change.value.ToInt64()));
        const auto sent = deliveries.sent.find(due.time_since_epoch().count());
        const Steady::time_point sentAt = sent == deliveries.sent.end() ? due : sent->second;
        deliveries.delays.push_back(MillisecondsBetween(due, now));
        deliveries.sendingLate.push_back(MillisecondsBetween(due, sentAt));
        deliveries.afterSending.push_back(MillisecondsBetween(sentAt, now));
        deliveries.slowest.push_back({MillisecondsBetween(start, now), deliveries.delays.back(),
                                      deliveries.sendingLate.back(), SecondOfTheDay()});
        std::ranges::sort(deliveries.slowest, std::greater{}, &Deliveries::Slow::delayMs);
        if (deliveries.slowest.size() > 5)
            deliveries.slowest.pop_back();
        ++heard;
    }
}

// How late a timer of 1 ms wakes up on the clients' thread, until `end`.
awaitable<void> WatchClients(Steady::time_point end, Deliveries& deliveries)
{
    asio::steady_timer timer(co_await asio::this_coro::executor);
    for (Steady::time_point due = Steady::now(); due < end; due = Steady::now() + 1ms)
    {
        timer.expires_at(due);
        co_await timer.async_wait(Await);
        const double late = MillisecondsBetween(due, Steady::now());
        deliveries.clientsStallMs = std::max(deliveries.clientsStallMs, late);
        deliveries.Note("clients", late);
    }
}

// The same on a thread that does nothing else, so that only the machine can hold it up.
double MachineStallMs(Steady::time_point end, Deliveries& deliveries)
{
    double stallMs = 0;
    while (Steady::now() < end)
    {
        const Steady::time_point due = Steady::now() + 1ms;
        std::this_thread::sleep_until(due);
        const double late = MillisecondsBetween(due, Steady::now());
        stallMs = std::max(stallMs, late);
        deliveries.Note("machine", late);
    }
    return stallMs;
}

double DiskStallMs(const std::filesystem::path& file, Steady::time_point end, Deliveries& deliveries)
{
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot open " + file.string());
    const std::string page(4096, 'x');
    double stallMs = 0;
    while (Steady::now() < end)
    {
        const Steady::time_point began = Steady::now();
        const bool synced =
            pwrite(descriptor, page.data(), page.size(), 0) == std::ssize(page) && fdatasync(descriptor) == 0;
        const double took = MillisecondsBetween(began, Steady::now());
        stallMs = std::max(stallMs, took);
        deliveries.Note("disk", took);
        if (!synced)
            break;
        std::this_thread::sleep_for(5ms);
    }
    close(descriptor);
    return stallMs;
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
void DuelDelays(const std::string& url, const std::filesystem::path& folder, Deliveries& deliveries)
{
    const Onlooking onlookers(url, Onlookers);
    Crowd crowd(url);
    std::vector<Path> rooms(Duels);
    for (Path& room : rooms)
    {
        LoadClient& first = crowd.AddPlayer();
        crowd.Finish(Match(first, crowd.AddPlayer(), room));
    }
    const Steady::time_point start = Steady::now() + 200ms;
    const Steady::time_point end = start + DuelWriteInterval * (DuelWrites + 1);
    int seat = 0;
    for (LoadClient& client : crowd.clients)
    {
        crowd.Start(PostScores(client, rooms[seat / 2],
                               start + Steady::duration(DuelWriteInterval) * seat / (2 * Duels), deliveries));
        crowd.Start(HearOpponent(client, start, deliveries));
        ++seat;
    }
    crowd.Start(WatchClients(end, deliveries));
    std::future<double> machine = std::async(std::launch::async, [&] { return MachineStallMs(end, deliveries); });
    std::future<double> disk =
        std::async(std::launch::async, [&] { return DiskStallMs(folder / "sync-probe", end, deliveries); });
    const double used = ThreadProcessorMilliseconds();
    crowd.FinishAll();
    deliveries.clientsBusy = (ThreadProcessorMilliseconds() - used) / MillisecondsBetween(start - 200ms, Steady::now());
    deliveries.machineStallMs = machine.get();
    deliveries.diskStallMs = disk.get();
}

// The slowest deliveries and the probes' stalls, on the error stream, to set beside a trace of the server.
void LogStalls(const Deliveries& deliveries)
{
    for (const Deliveries::Slow& slow : deliveries.slowest)
        fmt::print(stderr, "heard at {:.1f} ms ({:.6f} s of the day) after {:.1f} ms, sent {:.1f} ms late\n", slow.atMs,
                   slow.wallS, slow.delayMs, slow.sendingLateMs);
    for (const Deliveries::Stall& stall : deliveries.stalls)
        fmt::print(stderr, "{} stalled at {:.6f} s of the day for {:.1f} ms\n", stall.probe, stall.wallS, stall.ms);
}

Value::Map ListenerFigures(const Deliveries& deliveries)
{
    return {{"listener_p50_ms", Percentile(deliveries.delays, 0.5)},
            {"listener_p99_ms", Percentile(deliveries.delays, 0.99)},
            {"listener_sending_late_p99_ms", Percentile(deliveries.sendingLate, 0.99)},
            {"listener_after_sending_p99_ms", Percentile(deliveries.afterSending, 0.99)},
            {"listener_clients_stall_ms", deliveries.clientsStallMs},
            {"listener_clients_busy", deliveries.clientsBusy},
            {"listener_machine_stall_ms", deliveries.machineStallMs},
            {"listener_disk_stall_ms", deliveries.diskStallMs}};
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
    Deliveries deliveries;
    DuelDelays(server.Url(), folder, deliveries);
    LogStalls(deliveries);
    figures.merge(ListenerFigures(deliveries));
    const int sockets = SocketsHeld(server.Url());
    figures.insert({{"sockets", sockets}, {"server_peak_mb", server.PeakMegabytes()}});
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

awaitable<void> KeepAskingRanks(LoadClient& client, const std::atomic<bool>& stopping, std::atomic<int64_t>& asked)
{
    while (!stopping)
    {
        co_await AskRank(client, "animaux");
        ++asked;
    }
}

struct WritesAndRanks
{
    double writesPerSecond;
    double ranksPerSecond;
};

// The world's writes while `askers` players ask for their ranks on the large board back to back, and how many ranks
// they were given meanwhile.
WritesAndRanks WritesWhileRanking(const std::string& url, int askers)
{
    Crowd crowd(url);
    while (std::ssize(crowd.clients) < askers)
        crowd.AddPlayer();
    std::atomic<bool> stopping = false;
    std::atomic<int64_t> asked = 0;
    std::thread ranking([&] {
        for (LoadClient& client : crowd.clients)
            crowd.Start(KeepAskingRanks(client, stopping, asked));
        crowd.FinishAll();
    });
    std::this_thread::sleep_for(200ms);
    const Steady::time_point start = Steady::now();
    const int64_t askedBefore = asked;
    const double writes = WritesPerSecond({url}, 1, 700ms);
    const double ranks = PerSecond(asked - askedBefore, start);
    stopping = true;
    ranking.join();
    if (askers > 0 && asked == 0)
        throw std::runtime_error("No rank was asked for");
    return {writes, ranks};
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
    std::vector<double> ranks;
    for (int round = 0; round < 5; ++round)
    {
        alone.push_back(WritesWhileRanking(server.Url(), 0).writesPerSecond);
        const WritesAndRanks beside = WritesWhileRanking(server.Url(), 100);
        ranking.push_back(beside.writesPerSecond);
        ranks.push_back(beside.ranksPerSecond);
    }
    return {{"top50_ms", large},
            {"top50_growth", large / small},
            {"rank_p50_ms", Percentile(largeRanks, 0.5)},
            {"rank_p99_ms", Percentile(largeRanks, 0.99)},
            {"rank_growth", Percentile(largeRanks, 0.5) / Percentile(smallRanks, 0.5)},
            {"writes_while_ranking", Percentile(ranking, 0.5) / Percentile(alone, 0.5)},
            {"ranks_per_s_beside_writes", std::round(Percentile(ranks, 0.5))}};
}

// The listeners' figures alone, with the slowest deliveries and when they were heard on the error stream.
const Benchmark listenersBenchmark("backend-listeners", [] {
    const TemporaryFolder folder;
    const test::ServerProcess server(folder.Path(), OneAddressForAll);
    Deliveries deliveries;
    DuelDelays(server.Url(), folder.Path(), deliveries);
    LogStalls(deliveries);
    return ListenerFigures(deliveries);
});

const Benchmark backendBenchmark("backend", [] {
    const TemporaryFolder folder;
    Value::Map figures = MeasureLoad(folder.Path() / "load");
    figures.merge(MeasureBoards(folder.Path() / "boards"));
    return figures;
});

// The writes' figures alone, in about 20 s.
const Benchmark writesBenchmark("backend-writes", [] {
    const TemporaryFolder folder;
    const test::ServerProcess server(folder.Path(), OneAddressForAll);
    return MeasureWrites(server.Url(), folder.Path() / "bare.db");
});

// The boards' and ranks' figures alone, which take a few minutes less than the whole.
const Benchmark boardsBenchmark("backend-boards", [] {
    const TemporaryFolder folder;
    return MeasureBoards(folder.Path() / "boards");
});
} // namespace
} // namespace tov::bench
