#pragma once

#include "backend/LoadClient.h"

#include <functional>
#include <list>

namespace tov::bench
{
using Steady = std::chrono::steady_clock;

inline constexpr int Writers = 64;

// A crowd comes from one address, so the servers that it loads keep no limits per address.
inline const std::vector<std::string> OneAddressForAll = {"--sign-ups-per-minute",     "0", "--sign-ups-per-day", "0",
                                                          "--connections-per-address", "0"};

// Any number of clients on the calling thread.
class Crowd
{
public:
    explicit Crowd(const std::string& url) : _dialer(url) {}

    LoadClient& Add() { return clients.emplace_back(_dialer, _context.get_executor()); }

    LoadClient& AddPlayer()
    {
        LoadClient& client = Add();
        Finish(client.Connect());
        Finish(client.SignIn());
        return client;
    }

    void Start(LoadClient::Work<> work)
    {
        ++_running;
        boost::asio::co_spawn(_context, std::move(work), [this](const std::exception_ptr& failure) {
            --_running;
            if (failure)
                std::rethrow_exception(failure);
        });
    }

    void FinishAll()
    {
        _context.restart();
        while (_running > 0)
            _context.run_one();
    }

    // Runs `work` on the thread that runs the crowd.
    void Post(std::function<void()> work) { boost::asio::post(_context, std::move(work)); }

    void Finish(LoadClient::Work<> work)
    {
        Start(std::move(work));
        FinishAll();
    }

private:
    backend::net::Dialer _dialer;
    boost::asio::io_context _context{1};
    int _running = 0;

public:
    // After the context, which their sockets must not outlive.
    std::list<LoadClient> clients;
};

backend::Path InWorld(const std::string& path);
backend::Request Write(const backend::Path& path, Value value);
double PerSecond(int64_t count, Steady::time_point start);
// What a bare loop writes for each of the `Writers`, as the store keeps a player's seeds.
std::vector<std::string> BarePaths();

// `Writers` clients, spread over the servers, each keep `inFlight` writes unanswered.
double WritesPerSecond(const std::vector<std::string>& urls, int inFlight, Steady::duration duration);
} // namespace tov::bench
