/*
 * Breaks connections after a drawn number of bytes. The forwarder hands over each client with its
 * server socket, and two coroutines copy between them, one per direction, each with its own
 * allowance. Whichever ends first, by cut, close or error, closes both sockets and so ends the
 * other.
 */
#include "server/CuttingProxy.h"

#include "server/LoopbackForwarder.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <random>

namespace tov::test
{

namespace asio = boost::asio;
using asio::use_awaitable;
using asio::ip::tcp;

class CuttingProxy::Relay
{
public:
    using Socket = LoopbackForwarder::Socket;

    Relay(size_t minBytes, size_t maxBytes) : _allowances(minBytes, maxBytes) {}

    // Atomic, because the forwarder's thread counts while the test's thread reads.
    std::atomic<int> cuts = 0;

private:
    void StartCopying(const Socket& from, const Socket& to)
    {
        asio::co_spawn(forwarder.Context(), Copy(from, to, _allowances(_random)),
                       [from, to](const std::exception_ptr&) {
                           from->close();
                           to->close();
                       });
    }

    asio::awaitable<void> Copy(Socket from, Socket to, size_t allowance)
    {
        to->set_option(tcp::no_delay(true));
        std::array<char, 4096> block;
        while (allowance > 0)
        {
            // Reads no more than the allowance left, so the subtraction cannot wrap: with 5000
            // allowed, a first block of 4096 leaves at most 904 for the next.
            const size_t size = co_await from->async_read_some(asio::buffer(block, allowance), use_awaitable);
            co_await asio::async_write(*to, asio::buffer(block, size), use_awaitable);
            allowance -= size;
        }
        // Reached only when the allowance is used up; a connection that closes by itself leaves
        // through an exception and is not counted.
        ++cuts;
    }

    std::mt19937 _random{1};
    std::uniform_int_distribution<size_t> _allowances;

public:
    // Last, so that it stops before the rest goes.
    LoopbackForwarder forwarder{[this](const Socket& client, const Socket& server) {
        StartCopying(client, server);
        StartCopying(server, client);
    }};
};

CuttingProxy::CuttingProxy(size_t minBytes, size_t maxBytes) : _relay(std::make_unique<Relay>(minBytes, maxBytes)) {}

CuttingProxy::~CuttingProxy() = default;

std::string CuttingProxy::Url() const
{
    return _relay->forwarder.Url();
}

void CuttingProxy::ForwardTo(uint16_t port)
{
    _relay->forwarder.ForwardTo(port);
}

int CuttingProxy::Cuts() const
{
    return _relay->cuts;
}

} // namespace tov::test
