/*
 * Accepts connections on a loopback port chosen by the system and pairs each with a new connection
 * to the current target. One thread runs the accepting as well as whatever Join starts on the
 * context.
 */
#include "server/LoopbackForwarder.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tov::test
{

namespace asio = boost::asio;
using asio::ip::tcp;

LoopbackForwarder::LoopbackForwarder(Join join)
    : _join(std::move(join)), _acceptor(_context, {asio::ip::address_v4::loopback(), 0}),
      _port(_acceptor.local_endpoint().port())
{
    // Spawned before the thread starts, so that run() finds work and does not return at once.
    asio::co_spawn(_context, Accept(), asio::detached);
    _thread = std::jthread([this] { _context.run(); });
}

LoopbackForwarder::~LoopbackForwarder()
{
    _context.stop();
    _thread.join();
}

std::string LoopbackForwarder::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

asio::awaitable<void> LoopbackForwarder::Accept()
{
    while (true)
    {
        auto client = std::make_shared<tcp::socket>(co_await _acceptor.async_accept(asio::use_awaitable));
        auto server = std::make_shared<tcp::socket>(_context);
        boost::system::error_code error;
        // Reads the target for each connection, so a change by ForwardTo affects only later ones.
        // On failure both sockets close as their last pointers go.
        server->connect({asio::ip::address_v4::loopback(), _target}, error);
        if (!error)
            _join(client, server);
    }
}

} // namespace tov::test
