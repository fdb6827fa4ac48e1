#include "server/CuttingProxy.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <random>
#include <thread>

namespace tov::test
{

namespace asio = boost::asio;
using asio::use_awaitable;
using asio::ip::tcp;

class CuttingProxy::Relay
{
public:
    Relay(size_t minBytes, size_t maxBytes) : _allowances(minBytes, maxBytes)
    {
        asio::co_spawn(_context, Accept(), asio::detached);
        _thread = std::jthread([this] { _context.run(); });
    }

    ~Relay() { _context.stop(); }

    uint16_t Port() const { return _port; }

    std::atomic<uint16_t> target = 0;
    std::atomic<int> cuts = 0;

private:
    using Socket = std::shared_ptr<tcp::socket>;

    asio::awaitable<void> Accept()
    {
        while (true)
        {
            auto client = std::make_shared<tcp::socket>(co_await _acceptor.async_accept(use_awaitable));
            auto server = std::make_shared<tcp::socket>(_context);
            boost::system::error_code error;
            server->connect({asio::ip::address_v4::loopback(), target}, error);
            if (error)
                continue;
            StartCopying(client, server);
            StartCopying(server, client);
        }
    }

    void StartCopying(const Socket& from, const Socket& to)
    {
        asio::co_spawn(_context, Copy(from, to, _allowances(_random)), [from, to](const std::exception_ptr&) {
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
            const size_t size = co_await from->async_read_some(asio::buffer(block, allowance), use_awaitable);
            co_await asio::async_write(*to, asio::buffer(block, size), use_awaitable);
            allowance -= size;
        }
        ++cuts;
    }

    asio::io_context _context{1};
    tcp::acceptor _acceptor{_context, {asio::ip::address_v4::loopback(), 0}};
    const uint16_t _port = _acceptor.local_endpoint().port();
    std::mt19937 _random{1};
    std::uniform_int_distribution<size_t> _allowances;
    std::jthread _thread;
};

CuttingProxy::CuttingProxy(size_t minBytes, size_t maxBytes) : _relay(std::make_unique<Relay>(minBytes, maxBytes)) {}

CuttingProxy::~CuttingProxy() = default;

std::string CuttingProxy::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_relay->Port());
}

void CuttingProxy::ForwardTo(uint16_t port)
{
    _relay->target = port;
}

int CuttingProxy::Cuts() const
{
    return _relay->cuts;
}

} // namespace tov::test
