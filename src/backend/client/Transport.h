#pragma once

#include "backend/common/Http.h"
#include "backend/common/Protocol.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <variant>

namespace tov::backend
{

// What reaches a client. Each session that it opens has a number, so that nothing strays from one into the next.
namespace arrival
{

struct Connected
{
    int64_t session;
    int64_t clockOffset;
};

struct Disconnected
{
};

struct Replied
{
    int64_t session;
    Reply reply;
};

struct Fetched
{
    int64_t call;
    HttpResponse response;
};

} // namespace arrival

using Arrival = std::variant<arrival::Connected, arrival::Disconnected, arrival::Replied, arrival::Fetched>;

// Carries arrivals from any thread to the client's.
class Inbox
{
public:
    void Put(Arrival arrival);
    std::vector<Arrival> Take(std::chrono::milliseconds patience);

private:
    std::mutex _mutex;
    std::condition_variable _filled;
    std::vector<Arrival> _arrivals;
};

// How a client reaches the service: in process or over the network.
class Transport
{
public:
    virtual ~Transport() = default;

    // Opens a session, and another whenever one ends.
    virtual void Start(const Hello& hello) = 0;
    virtual void EndSession(int64_t session) = 0;
    // Dropped unless `session` is still the open one.
    virtual void Send(int64_t session, Request request) = 0;
    // Always answered, if only with status 0.
    virtual void Fetch(int64_t call, HttpRequest request) = 0;
    // What has arrived, after waiting up to `patience` for something.
    virtual std::vector<Arrival> Receive(std::chrono::milliseconds patience) = 0;

    // Where others can open a stored file.
    virtual std::string AddressOfFile(const std::string& path) const = 0;
};

inline HttpResponse UnreachableResponse(const std::string& reason)
{
    return {0, "The backend cannot be reached: " + reason};
}

} // namespace tov::backend
