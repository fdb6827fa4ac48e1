/*
 * Serves one client socket: first HTTP requests, one after another, then, if the client asks for
 * an upgrade, a WebSocket session. ServeHttp passes a request through Ask to the service and sends
 * the answer with Respond; ServeSession runs a reader, a writer and a sign-in timer side by side.
 * The service's callbacks come in through the gate, leave a response or queue a reply, and wake
 * the coroutine that waits for it. Nothing here is locked, so the state must be touched on the
 * connection's own thread only.
 */
#include "backend/server/Connection.h"

#include "backend/server/Admissions.h"
#include "backend/service/Service.h"
#include "core/Clock.h"
#include "core/Log.h"

namespace tov::backend
{

using namespace net;
using namespace std::chrono_literals;

namespace
{

constexpr auto Patience = 30s;
constexpr uint32_t MaxHttpBytes = 16 << 10;
// A reader that falls further behind than this is dropped. It catches up when it connects again.
constexpr size_t MaxBacklogBytes = 8 << 20;
// A read buffer that grew beyond this is given back, so that idle sockets stay small.
constexpr size_t KeptBufferBytes = 16 << 10;

// Devices and tokens are percent-encoded in their headers.
std::string DecodeHeader(std::string_view text)
{
    // ParseTarget takes a request target, which starts with a slash, so one is put in front and
    // taken off again: `a%20b` goes in as `/a%20b` and comes back as `a b`.
    return ParseTarget("/" + std::string(text)).path.substr(1);
}

std::string BearerToken(std::string_view authorization)
{
    constexpr std::string_view Scheme = "Bearer ";
    return authorization.starts_with(Scheme) ? DecodeHeader(authorization.substr(Scheme.size())) : "";
}

bool IsHttpError(const error_code& error)
{
    // HTTP errors share one category, which tells them from socket errors and timeouts. A peer
    // that merely left is excluded too, as there is nobody to answer.
    return error.category() == make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

template <class Body>
awaitable<void> SendResponse(Stream& stream, http::response<Body> message, const HttpResponse& response, bool keepAlive)
{
    message.result(static_cast<unsigned>(response.status));
    message.set(http::field::content_type, response.contentType);
    message.set(http::field::cache_control, "no-store");
    message.set("X-Content-Type-Options", "nosniff");
    message.set("Referrer-Policy", "no-referrer");
    message.keep_alive(keepAlive);
    message.prepare_payload();
    http::response_serializer<Body> serializer(message);
    // The deadline is renewed for each piece, so a large file may take longer than 30 seconds in
    // all, but a client that stops reading is cut off.
    while (!serializer.is_done())
    {
        stream.next_layer().expires_after(Patience);
        co_await http::async_write_some(stream, serializer, Await);
    }
}

} // namespace

Connection::Connection(tcp::socket socket, ssl::context* tls, Service& service, std::shared_ptr<Gate> gate,
                       const ServerOptions& options, std::shared_ptr<Admission> admission)
    : _socket(std::move(socket), tls), _service(service), _gate(std::move(gate)), _resetFormOnly(options.resetFormOnly),
      _unsignedSeconds(options.unsignedSeconds), _admission(std::move(admission)), _answered(_socket.get_executor()),
      _filled(_socket.get_executor()), _signInTimer(_socket.get_executor())
{
}

Connection::~Connection()
{
    if (_session)
        _service.Close(_session);
}

void Connection::Start()
{
    error_code error;
    const tcp::endpoint peer = _socket.next_layer().next_layer().socket().remote_endpoint(error);
    _address = error ? "" : AddressForLimits(peer.address().to_string());
    // The function is kept until the admission ends, and the connection holds the admission, so a
    // strong pointer here would keep the connection alive forever. The post moves the call to the
    // connection's executor.
    _admission->OnClose([weak = weak_from_this(), executor = _socket.get_executor()] {
        asio::post(executor, [weak] {
            if (const auto self = weak.lock())
                self->Close();
        });
    });
    Run(ServeHttp());
}

// The coroutine has only a bare `this`, so the handler's `self` is what keeps the connection alive
// until the work ends.
void Connection::Run(awaitable<void> work)
{
    // Whatever ends the work, a broken socket included, ends the connection.
    asio::co_spawn(_socket.get_executor(), std::move(work),
                   [self = shared_from_this()](const std::exception_ptr&) { self->Close(); });
}

// Without the wakes, a coroutine asleep on a signal would not see that `_open` is false and would
// keep the connection alive. Several paths lead here, so it must bear being called again.
void Connection::Close()
{
    _open = false;
    _signInTimer.cancel();
    beast::get_lowest_layer(_socket).close();
    _answered.Wake();
    _filled.Wake();
}

awaitable<void> Connection::ServeHttp()
{
    Stream& stream = _socket.next_layer();
    stream.next_layer().socket().set_option(tcp::no_delay(true));
    stream.next_layer().expires_after(Patience);
    if (Stream::Tls* tls = stream.GetTls())
        co_await tls->async_handshake(ssl::stream_base::server, Await);

    beast::flat_buffer buffer(4 * MaxHttpBytes);
    for (bool keepAlive = true; keepAlive;)
    {
        http::request_parser<http::string_body> parser;
        parser.header_limit(MaxHttpBytes);
        parser.body_limit(MaxHttpBytes);
        stream.next_layer().expires_after(Patience);
        error_code error;
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(Await, error));
        if (error == http::error::header_limit || error == http::error::body_limit)
            co_await Respond({413, "The request is too large."}, false);
        else if (IsHttpError(error))
            co_await Respond({400, "The request is malformed."}, false);
        if (error)
            co_return;

        const Message& message = parser.get();
        if (websocket::is_upgrade(message) && message.target() == SocketPath && !_resetFormOnly)
            co_return co_await ServeSession(message);
        keepAlive = message.keep_alive();
        co_await Respond(co_await Ask(message), keepAlive);
    }
}

awaitable<HttpResponse> Connection::Ask(const Message& message)
{
    if (message.method() != http::verb::get && message.method() != http::verb::post)
        co_return HttpResponse{405, "Only GET and POST are served."};
    if (_resetFormOnly && !message.target().starts_with(Service::ResetFormPath))
        co_return HttpResponse{404, "There is nothing here."};

    HttpRequest request{message.method() == http::verb::post, message.target(), message.body()};
    request.address = _address;
    try
    {
        request.token = BearerToken(message[http::field::authorization]);
        request.device = DecodeHeader(message[DeviceHeader]);
    }
    catch (const Error& error)
    {
        co_return HttpResponse{400, error.what()};
    }

    _service.Serve(std::move(request), [gate = _gate, weak = weak_from_this()](HttpResponse response) {
        gate->Post([weak, response = std::move(response)]() mutable {
            if (const auto self = weak.lock())
            {
                self->_response = std::move(response);
                self->_answered.Wake();
            }
        });
    });
    // Close wakes this too, with no response there, so the condition is tested again. Emptying
    // `_response` afterwards keeps the next request on the same connection from getting this
    // answer.
    while (!_response)
        co_await _answered.Wait();
    co_return *std::exchange(_response, std::nullopt);
}

awaitable<void> Connection::Respond(HttpResponse response, bool keepAlive)
{
    if (!response.file.empty())
    {
        http::response<http::file_body> message;
        error_code error;
        message.body().open(response.file.c_str(), beast::file_mode::scan, error);
        if (!error)
            co_return co_await SendResponse(_socket.next_layer(), std::move(message), response, keepAlive);
        response = {500, "The file cannot be read."};
    }
    http::response<http::string_body> message;
    message.body() = std::move(response.body);
    co_await SendResponse(_socket.next_layer(), std::move(message), response, keepAlive);
}

awaitable<void> Connection::ServeSession(const Message& upgrade)
{
    Hello hello{upgrade[ClientHeader], DecodeHeader(upgrade[DeviceHeader])};
    if (!Path::IsValidKey(hello.client))
        co_return co_await Respond({400, "A session needs a client id."}, false);

    // The WebSocket layer takes over the timing: 30 seconds for the handshake, then 60 without
    // traffic, with pings to keep a quiet client.
    beast::get_lowest_layer(_socket).expires_never();
    _socket.set_option(websocket::stream_base::timeout{Patience, 2 * Patience, true});
    _socket.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(TimeHeader, std::to_string(Clock::UnixMillis())); }));
    _socket.read_message_max(MaxMessageBytes);
    _socket.auto_fragment(false);
    co_await _socket.async_accept(upgrade, Await);

    _session = _service.Open(std::move(hello), [gate = _gate, weak = weak_from_this()](Reply reply) {
        gate->Post([weak, reply = std::move(reply)]() mutable {
            if (const auto self = weak.lock())
                self->Queue(std::move(reply));
        });
    });
    _admission->Hold(_session);
    Run(WriteReplies());
    // It holds the connection until its timer ends, which Close cuts short.
    asio::co_spawn(_socket.get_executor(), AwaitSignIn(), [self = shared_from_this()](const std::exception_ptr&) {});
    co_await ReadRequests();
}

awaitable<void> Connection::AwaitSignIn()
{
    _signInTimer.expires_after(std::chrono::seconds(_unsignedSeconds));
    error_code error;
    co_await _signInTimer.async_wait(asio::redirect_error(Await, error));
    // Close may have come after the timer fired but before this ran, hence the test of `_open`
    // beside `error`.
    if (!error && _open && !_session->signedIn)
    {
        log::Info("Closed a session that did not sign in within {} s", _unsignedSeconds);
        Close();
    }
}

awaitable<void> Connection::ReadRequests()
{
    RequestCodec codec;
    beast::flat_buffer buffer;
    while (_open)
    {
        co_await _socket.async_read(buffer, Await);
        std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
        while (_open && !text.empty())
        {
            // Reading stops while too much is unanswered, which in time holds the client back
            // through TCP. The test comes before a line is counted, so a long line still goes
            // through when nothing else is waiting.
            if (_unanswered.size() >= MaxUnanswered || _unansweredBytes >= MaxMessageBytes)
            {
                co_await _answered.Wait();
                continue;
            }
            const std::string_view line = TakeLine(text);
            // Counted before Submit, so that the reply finds its entry however soon it comes.
            _unanswered.push_back(line.size());
            _unansweredBytes += line.size();
            _service.Submit(_session, codec.Decode(line));
        }
        // Cleared only now, since `text` and `line` point into the buffer.
        buffer.clear();
        if (buffer.capacity() > KeptBufferBytes)
            buffer.shrink_to_fit();
    }
}

void Connection::Queue(Reply reply)
{
    if (!_open)
        return;
    // What is being written has already left `_outgoing`, so this measures what piled up behind
    // that write. The test precedes the append, so one reply may take it past 8 MiB.
    if (_outgoing.size() > MaxBacklogBytes)
    {
        log::Info("Dropped a client that does not read what it is sent");
        _session->ended = true;
        Close();
        return;
    }
    if (reply.Answers() && !_unanswered.empty())
    {
        // Answers are matched to requests by order alone: with lines of 100 and 300 bytes waiting,
        // the first answer takes the count from 400 to 300. Replies that answer nothing leave it
        // as it is.
        _unansweredBytes -= _unanswered.front();
        _unanswered.pop_front();
        _answered.Wake();
    }
    // Asked before the reply is moved from below.
    _closeOnceSent = _closeOnceSent || reply.EndsSession();
    _outgoing += EncodeReply(std::move(reply));
    _filled.Wake();
}

awaitable<void> Connection::WriteReplies()
{
    while (_open)
    {
        if (!_outgoing.empty())
        {
            // The text moves to a local that lives until the write is done, while Queue fills
            // `_outgoing` anew.
            const std::string message = std::exchange(_outgoing, {});
            co_await _socket.async_write(asio::buffer(message), Await);
        }
        else if (_closeOnceSent)
        {
            // Reached only with `_outgoing` empty, so the reply that ended the session is sent
            // before the close.
            co_return co_await _socket.async_close(websocket::close_code::policy_error, Await);
        }
        else
        {
            co_await _filled.Wait();
        }
    }
}

} // namespace tov::backend
