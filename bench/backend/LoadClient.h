#pragma once

#include "backend/net/Dialer.h"

namespace tov::bench
{
// A player as the server sees one, without a real client's threads, so that one thread can play thousands.
class LoadClient
{
public:
    template <class T = void>
    using Work = backend::net::awaitable<T>;

    LoadClient(backend::net::Dialer& dialer, const boost::asio::any_io_executor& executor)
        : _dialer(dialer), _socket(dialer.NewSocket(executor))
    {
    }

    const std::string& Uid() const { return _uid; }

    // All of these throw when the server refuses anything.
    Work<> Connect();
    Work<> SignIn();
    Work<std::string> Call(std::string function, std::string query);
    Work<> Send(backend::Request request);
    Work<backend::Reply> Receive();
    Work<backend::Reply> Ask(backend::Request request);
    // On the client's thread: what it awaits fails.
    void Close();

private:
    Work<std::string> Fetch(backend::HttpRequest request);

    backend::net::Dialer& _dialer;
    std::shared_ptr<backend::net::WebSocket> _socket;
    std::string _uid;
    std::shared_ptr<const std::string> _token;
    backend::RequestCodec _codec;
    int64_t _lastId = 0;
    int64_t _answered = 0;
    boost::beast::flat_buffer _buffer;
    std::string_view _unread;
};
} // namespace tov::bench
