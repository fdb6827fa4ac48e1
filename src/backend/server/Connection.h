#pragma once

#include "backend/common/Http.h"
#include "backend/common/Protocol.h"
#include "backend/net/Stream.h"
#include "backend/server/Gate.h"
#include "backend/server/Server.h"

#include <deque>

namespace tov::backend
{

class Admission;
class Service;
struct Session;

// One accepted socket: a run of HTTP requests, the last of which may turn it into a database session.
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    // It holds its `admission` while it is open.
    Connection(net::tcp::socket socket, net::ssl::context* tls, Service& service, std::shared_ptr<Gate> gate,
               const ServerOptions& options, std::shared_ptr<Admission> admission);
    ~Connection();

    // Call it on the socket's thread. The connection then lives for as long as it is open.
    void Start();

private:
    using Message = net::http::request<net::http::string_body>;

    net::awaitable<void> ServeHttp();
    net::awaitable<HttpResponse> Ask(const Message& message);
    net::awaitable<void> Respond(HttpResponse response, bool keepAlive);

    net::awaitable<void> ServeSession(const Message& upgrade);
    net::awaitable<void> ReadRequests();
    // Closes a session that has not signed in within its time.
    net::awaitable<void> AwaitSignIn();
    net::awaitable<void> WriteReplies();
    void Queue(Reply reply);

    void Run(net::awaitable<void> work);
    void Close();

    net::WebSocket _socket;
    Service& _service;
    const std::shared_ptr<Gate> _gate;
    const bool _resetFormOnly;
    const int64_t _unsignedSeconds;
    const std::shared_ptr<Admission> _admission;
    bool _open = true;
    // The peer's network address, as the limits per address count it.
    std::string _address;

    // Woken when the service has answered something.
    net::Signal _answered;
    std::optional<HttpResponse> _response;

    std::shared_ptr<Session> _session;
    // The sizes of the unanswered requests: reading pauses while they are too many or too large.
    std::deque<size_t> _unanswered;
    size_t _unansweredBytes = 0;
    std::string _outgoing;
    net::Signal _filled;
    bool _closeOnceSent = false;
    net::asio::steady_timer _signInTimer;
};

} // namespace tov::backend
