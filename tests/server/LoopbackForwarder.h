#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tov::test
{

// What the proxies of loopback share: it accepts connections on a port of its own, on a thread of its own, and hands
// each on with a socket connected to the port that it forwards to. A connection that finds nothing there is dropped.
class LoopbackForwarder
{
public:
    using Socket = std::shared_ptr<boost::asio::ip::tcp::socket>;
    // Called on the forwarder's thread.
    using Join = std::function<void(const Socket& client, const Socket& server)>;

    explicit LoopbackForwarder(Join join);
    // Stops the thread first, so that its owner's members outlast whatever runs on it.
    ~LoopbackForwarder();

    boost::asio::io_context& Context() { return _context; }
    std::string Url() const;
    void ForwardTo(uint16_t port) { _target = port; }

private:
    boost::asio::awaitable<void> Accept();

    Join _join;
    boost::asio::io_context _context{1};
    boost::asio::ip::tcp::acceptor _acceptor;
    const uint16_t _port;
    std::atomic<uint16_t> _target = 0;
    std::jthread _thread;
};

} // namespace tov::test
