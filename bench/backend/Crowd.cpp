/*
 * Measures how many writes per second servers acknowledge, and builds the paths, requests and
 * rates that benchmarks share. WritesPerSecond connects and signs in its clients before the clock
 * starts, then runs each crowd on a thread of its own, where one KeepWriting coroutine per client
 * sends and counts.
 */
#include "backend/Crowd.h"

#include <fmt/format.h>

#include <future>

namespace tov::bench
{
using namespace backend;
using namespace backend::net;

namespace
{
awaitable<void> KeepWriting(LoadClient& client, int inFlight, Steady::time_point end, int64_t& acknowledged)
{
    const Path seeds = InWorld("Players/" + client.Uid() + "/seeds/count");
    int64_t value = 0;
    for (int sent = 0; sent < inFlight; ++sent)
        co_await client.Send(Write(seeds, ++value));
    // Until the end each answer is replaced by a new write; after it each answer lowers inFlight,
    // so the loop stops once nothing is unanswered.
    for (; inFlight > 0; ++acknowledged)
    {
        co_await client.Receive();
        if (Steady::now() < end)
            co_await client.Send(Write(seeds, ++value));
        else
            --inFlight;
    }
}
} // namespace

Path InWorld(const std::string& path)
{
    return Path::Parse("QVY_prod/" + path);
}

Request Write(const Path& path, Value value)
{
    return {.operation = Operation::Write, .changes = {{path, std::move(value)}}};
}

std::vector<std::string> BarePaths()
{
    std::vector<std::string> paths;
    for (int row = 0; row < Writers; ++row)
        paths.push_back(fmt::format("QVY_prod/Players/{:028}/seeds/count/", row));
    return paths;
}

double PerSecond(int64_t count, Steady::time_point start)
{
    return static_cast<double>(count) / std::chrono::duration<double>(Steady::now() - start).count();
}

double WritesPerSecond(const std::vector<std::string>& urls, int inFlight, Steady::duration duration)
{
    // One server still gets two crowds of 32 clients; four servers get one crowd of 16 each.
    const size_t threads = std::max<size_t>(urls.size(), 2);
    std::list<Crowd> crowds;
    for (size_t thread = 0; thread < threads; ++thread)
    {
        Crowd& crowd = crowds.emplace_back(urls[thread % urls.size()]);
        while (crowd.clients.size() < Writers / threads)
            crowd.AddPlayer();
    }
    const Steady::time_point start = Steady::now();
    std::vector<std::future<int64_t>> counts;
    for (Crowd& crowd : crowds)
    {
        counts.push_back(std::async(std::launch::async, [&] {
            // Needs no lock, as the crowd's coroutines all run on this thread.
            int64_t acknowledged = 0;
            for (LoadClient& client : crowd.clients)
                crowd.Start(KeepWriting(client, inFlight, start + duration, acknowledged));
            crowd.FinishAll();
            return acknowledged;
        }));
    }
    int64_t total = 0;
    for (std::future<int64_t>& count : counts)
        total += count.get();
    // The time includes waiting for the last answers, which are counted too.
    return PerSecond(total, start);
}
} // namespace tov::bench
