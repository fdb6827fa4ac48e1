#pragma once

// A heavy header: include it from .cpp files and from the other headers of the network code only.

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket.hpp>

#include <optional>

namespace tov::backend::net
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;

using asio::awaitable;
using asio::ip::tcp;
using boost::system::error_code;

inline constexpr auto Await = asio::use_awaitable;

inline constexpr const char* SocketPath = "/socket";
inline constexpr const char* ClientHeader = "X-Client";
inline constexpr const char* DeviceHeader = "X-Device";
// In the answer to the WebSocket handshake: the server's time in Unix milliseconds.
inline constexpr const char* TimeHeader = "X-Time";

// A TCP stream that is encrypted or not as decided at run time, so that the code above it is compiled once. The
// lower-case names are those that Asio and Beast look for.
class Stream
{
public:
    using executor_type = beast::tcp_stream::executor_type;
    using Tls = beast::ssl_stream<beast::tcp_stream&>;

    Stream(tcp::socket socket, ssl::context* tls) : _tcp(std::move(socket))
    {
        if (tls)
            _tls.emplace(_tcp, *tls);
    }

    Stream(const Stream&) = delete;

    Tls* GetTls() { return _tls ? &*_tls : nullptr; }

    executor_type get_executor() noexcept { return _tcp.get_executor(); }
    beast::tcp_stream& next_layer() { return _tcp; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler)
    {
        if (_tls)
            _tls->async_read_some(buffers, std::forward<Handler>(handler));
        else
            _tcp.async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler)
    {
        if (_tls)
            _tls->async_write_some(buffers, std::forward<Handler>(handler));
        else
            _tcp.async_write_some(buffers, std::forward<Handler>(handler));
    }

    template <class Handler>
    friend void async_teardown(beast::role_type role, Stream& stream, Handler&& handler)
    {
        websocket::async_teardown(role, stream._tcp.socket(), std::forward<Handler>(handler));
    }

private:
    beast::tcp_stream _tcp;
    std::optional<Tls> _tls;
};

using WebSocket = websocket::stream<Stream, false>;

// Lets a coroutine sleep until something else on its thread wakes it. Test the condition again after waking.
class Signal
{
public:
    explicit Signal(const asio::any_io_executor& executor) : _timer(executor, asio::steady_timer::time_point::max()) {}

    auto Wait() { return _timer.async_wait(asio::redirect_error(Await, _ignored)); }
    void Wake() { _timer.cancel(); }

private:
    asio::steady_timer _timer;
    error_code _ignored;
};

} // namespace tov::backend::net
