/*
 * Measures whether writes survive crashes. Writers send numbered writes through proxies to server
 * processes, while Run or RunFailover crashes a server or the database under them. Each answer and
 * each counter value heard is checked as it arrives, and at the end the stored data is compared
 * with what was issued. The order at the end matters: the writers finish or time out, the servers
 * stop, and only then is the store opened directly.
 */
#include "server/CrashRun.h"

#include "backend/client/EmbeddedBackend.h"
#include "core/Files.h"
#include "server/CuttingProxy.h"
#include "server/PostgresProcess.h"
#include "server/Pumping.h"
#include "server/ServerProcess.h"

#include <algorithm>
#include <deque>
#include <random>

namespace tov::test
{

using namespace backend;

namespace
{

constexpr int WriterCount = 8;
// Counted in pairs of an add and a log entry, so one writer can have 24 unanswered requests.
constexpr int WritesInFlight = 12;

// A player who keeps adding 1 to a counter, which shows doubled writes, and filling a log, which shows lost ones.
class Writer : public Tracked
{
public:
    Writer(Client& client, const std::string& uid, CrashReport& report)
        : _path("Players/" + uid), _record(client.GetDatabase().At("QVY_prod/" + _path)), _report(report)
    {
        _record.Child("counter").OnValue(*this, &Writer::OnCounter);
    }

    bool IsIdle() const { return _inFlight == 0; }
    int InFlight() const { return _inFlight; }
    // The first value heard, 0 for a new counter, ends the initial -1.
    bool IsListening() const { return _heard >= 0; }

    // Relies on WriteNext running up to its first co_await within the call: _inFlight must rise
    // there, or this loop would not end.
    void KeepBusy()
    {
        while (_inFlight < WritesInFlight)
            WriteNext();
    }

    // Compares with every write issued, so it expects all of them to have been answered. With 100
    // issued, a counter of 102 means 2 doubled and one of 97 means 3 lost; each log entry that is
    // missing or wrong adds one more to the lost.
    void Audit(EmbeddedBackend& world) const
    {
        const Value record = world.Read(_path);
        const int counter = record["counter"].AsInt();
        _report.doubled += std::max(counter - _issued, 0);
        _report.lost += std::max(_issued - counter, 0);
        for (int entry = 1; entry <= _issued; ++entry)
            _report.lost += record["log"][std::to_string(entry)] != Value(entry);
    }

private:
    Task<> WriteNext()
    {
        const int entry = ++_issued;
        ++_inFlight;
        // Both requests are made before either is awaited, so a crash can hit them together or
        // fall between them.
        const Task<int> add = _record.Child("counter").Add(1);
        const Task<> set = _record.Child("log").Child(std::to_string(entry)).Set(entry);
        // Settled yields a failure as an outcome instead of throwing it, so the count below is
        // reached and _inFlight falls again.
        const Outcome<int> sum = co_await add.Settled();
        const Outcome<> logged = co_await set.Settled();
        _report.acknowledged += bool(sum) + bool(logged);
        // Nobody else adds to this counter, so the add with number 7 must answer 7. The sum is
        // read only if both writes succeeded.
        _report.anomalies += !sum || !logged || *sum != entry;
        --_inFlight;
    }

    // Whatever happens to the connection, it must count up by one and never step back.
    void OnCounter(const Snapshot& snapshot)
    {
        const int value = snapshot.GetValue().AsInt();
        // The start value of -1 lets a first 0 pass. After 4 only 5 is right: a repeated 4 or a
        // jump to 6 is an anomaly.
        _report.anomalies += value != _heard + 1;
        _heard = value;
    }

    const std::string _path;
    const Reference _record;
    CrashReport& _report;
    int _issued = 0;
    int _inFlight = 0;
    int _heard = -1;
};

// A server that can be killed, behind an address that stays.
struct Site
{
    void Restart(const ServiceOptions& world)
    {
        // emplace destroys the running server before it builds the next, so the two never share
        // the folder. The new one may have another port, which is why the proxy is told; clients
        // keep the proxy's address.
        server.emplace(world.folder, std::vector<std::string>{"--database", world.database});
        proxy.ForwardTo(server->Port());
    }

    // With both bounds at SIZE_MAX the allowance is too large for any run to use up, so nothing is
    // cut.
    explicit Site(bool cuts) : proxy(cuts ? 2000 : SIZE_MAX, cuts ? 30'000 : SIZE_MAX) {}

    CuttingProxy proxy;
    std::optional<ServerProcess> server;
};

// Writers spread over servers that can be killed, on SQLite or on PostgreSQL.
struct Fleet
{
    // The connections to the servers keep breaking, if `cuts`.
    Fleet(int servers, CrashReport& report, std::string database, bool cuts = true)
        : options{.folder = folder.Path(), .database = std::move(database), .gameData = BackendSettingsFile()}
    {
        while (std::ssize(sites) < servers)
            sites.emplace_back(cuts).Restart(options);
        for (int index = 0; index < WriterCount; ++index)
        {
            // With two servers the even writers use the first and the odd ones the second.
            const Remote remote{sites[index % servers].proxy.Url()};
            Client& client = *clients.emplace_back(std::make_unique<Client>(remote, Device{"device"}));
            writers.emplace_back(client, Finish(clients, client.GetAuth().SignInAnonymously()).id, report);
        }
        // Each writer must have heard its starting value before the first write, or its listener
        // could begin at a later count.
        PumpUntil(clients, [&] { return std::ranges::all_of(writers, &Writer::IsListening); });
    }

    void WriteUntil(const CrashReport& report, int64_t goal)
    {
        // The condition also refills the writers each time it is checked, so the load holds until
        // the goal is met. The goal is a total over all writers since the start.
        PumpUntil(clients, [&] {
            std::ranges::for_each(writers, &Writer::KeepBusy);
            return report.acknowledged >= goal;
        });
    }

    // Lets every write end, stops the servers and counts what the world holds.
    void Audit(CrashReport& report)
    {
        PumpUntil(clients, [&] { return std::ranges::all_of(writers, &Writer::IsIdle); });
        Count(report);
    }

    // The same, counting the writes that are still unanswered after a minute instead of failing.
    void AuditAnswered(FailoverReport& report)
    {
        try
        {
            PumpUntil(clients, [&] { return std::ranges::all_of(writers, &Writer::IsIdle); });
        }
        catch (const std::runtime_error&)
        {
            // InFlight counts pairs, so a pair with one answer missing and a pair with two each
            // add one.
            for (const Writer& writer : writers)
                report.unanswered += writer.InFlight();
        }
        Count(report);
    }

    void Count(CrashReport& report)
    {
        // The servers must be gone before the embedded backend opens the same store.
        for (Site& site : sites)
        {
            site.server.reset();
            report.cuts += site.proxy.Cuts();
        }
        EmbeddedBackend world(options);
        for (const Writer& writer : writers)
            writer.Audit(world);
    }

    // The order of members matters: options needs the folder's path, and destruction runs
    // backwards, so the writers go before their clients, the clients before the servers, and the
    // folder last.
    const TemporaryFolder folder;
    const ServiceOptions options;
    std::deque<Site> sites;
    Clients clients;
    // A deque never moves its elements when it grows, which the listeners need, as they hold the
    // writer's address.
    std::deque<Writer> writers;
};

CrashReport Run(int kills, int servers, PostgresProcess* postgres)
{
    CrashReport report;
    Fleet fleet(servers, report, postgres ? postgres->Address() : "");
    // The fixed seed repeats the same goals and pauses in every run.
    std::mt19937 random(1);
    for (int kill = 0; kill < kills; ++kill)
    {
        fleet.WriteUntil(report, report.acknowledged + std::uniform_int_distribution(50, 1500)(random));
        // A pause of up to 2 ms, without pumping the clients, varies the point of the servers'
        // work at which the crash falls.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        // With two servers on PostgreSQL the victims go 0, 1, database, 0 and so on. Without
        // PostgreSQL the remainder stays below `servers`, so the branch that uses the pointer is
        // not reached.
        if (const int victim = kill % (postgres ? servers + 1 : servers); victim < servers)
            fleet.sites[victim].Restart(fleet.options);
        else
        {
            postgres->Crash();
            postgres->Start();
        }
    }
    fleet.Audit(report);
    return report;
}

} // namespace

CrashReport RunCrashes(int kills)
{
    return Run(kills, 1, nullptr);
}

CrashReport RunCrashesOnPostgres(int kills)
{
    PostgresProcess postgres;
    return Run(kills, 2, &postgres);
}

FailoverReport RunFailover(int writesBefore)
{
    PostgresProcess primary;
    const PostgresProcess standby(PostgresProcess::StandbyOf{primary});
    FailoverReport report;
    Fleet fleet(2, report, PostgresProcess::AddressOfEither(primary, standby), false);
    fleet.WriteUntil(report, writesBefore);
    const auto killed = std::chrono::steady_clock::now();
    primary.Crash();
    standby.Promote();
    // Past the writes that were under way when it ended.
    fleet.WriteUntil(report, report.acknowledged + WriterCount * WritesInFlight * 2);
    // The goal was 8 * 12 * 2 = 192 further acknowledgements, as many as could have been under way
    // at the kill.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    fleet.WriteUntil(report, report.acknowledged + writesBefore);
    fleet.AuditAnswered(report);
    return report;
}

} // namespace tov::test
