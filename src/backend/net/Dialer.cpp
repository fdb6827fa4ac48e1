/*
 * Turns a server's address into connections, plain or TLS, for a WebSocket session or a single
 * HTTP request. The constructor splits the address once, and both kinds of connection go through
 * Connect, which resolves, connects and, with https, shakes hands under TLS before anything else
 * is sent. OpenSession then upgrades the caller's socket and measures the clock difference, while
 * Fetch uses a stream of its own and lets it go after one response.
 */
#include "backend/net/Dialer.h"

#include "core/Clock.h"

#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/url/parse.hpp>

#include <charconv>

namespace tov::backend::net
{

using namespace std::chrono_literals;

namespace
{

constexpr auto Patience = 10s;
constexpr size_t MaxReplyBytes = 256 << 20;

std::unique_ptr<ssl::context> MakeTlsContext(const std::filesystem::path& trustedCertificates)
{
    auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    context->set_verify_mode(ssl::verify_peer);
    error_code error;
    if (trustedCertificates.empty())
        context->set_default_verify_paths(error);
    else
        context->load_verify_file(trustedCertificates.string(), error);
    if (error)
        throw Error(ErrorCode::Invalid, "Cannot read the trusted certificates: " + error.message());
    return context;
}

} // namespace

Dialer::Dialer(const std::string& url, const std::filesystem::path& trustedCertificates)
{
    const auto parsed = boost::urls::parse_absolute_uri(url);
    if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") || parsed->encoded_host().empty() ||
        parsed->encoded_path().size() > 1 || parsed->has_query() || parsed->has_userinfo())
        throw Error(ErrorCode::Invalid, "A server's address looks like http://host:port or https://host:port.");

    const std::string scheme = parsed->scheme();
    // The authority keeps a port that was given and an IPv6 host's brackets, as the Host header
    // wants them; `_host` has no brackets, as the resolver wants it. A lone "/" as the path is
    // accepted but not kept.
    _authority = std::string_view(parsed->encoded_authority());
    _url = scheme + "://" + _authority;
    _host = parsed->host_address();
    _port = parsed->has_port() ? std::string(parsed->port()) : scheme == "https" ? "443" : "80";
    if (scheme == "https")
        _tls = MakeTlsContext(trustedCertificates);
}

std::shared_ptr<WebSocket> Dialer::NewSocket(const asio::any_io_executor& executor)
{
    return std::make_shared<WebSocket>(tcp::socket(executor), _tls.get());
}

void Dialer::ExpectHostName(Stream::Tls& tls) const
{
    // Verifying the peer covers the certificate's chain but not its name, so the name is compared
    // here. The second call names the host in the handshake, for servers that keep several
    // certificates.
    tls.set_verify_callback(ssl::host_name_verification(_host));
    SSL_set_tlsext_host_name(tls.native_handle(), _host.c_str());
}

awaitable<void> Dialer::Connect(Stream& stream)
{
    tcp::resolver resolver(stream.get_executor());
    const auto endpoints = co_await resolver.async_resolve(_host, _port, Await);
    // One deadline of 10 seconds covers the TCP connect and the TLS handshake together.
    stream.next_layer().expires_after(Patience);
    co_await stream.next_layer().async_connect(endpoints, Await);
    stream.next_layer().socket().set_option(tcp::no_delay(true));
    if (Stream::Tls* tls = stream.GetTls())
    {
        ExpectHostName(*tls);
        co_await tls->async_handshake(ssl::stream_base::client, Await);
    }
}

awaitable<int64_t> Dialer::OpenSession(WebSocket& socket, Hello hello)
{
    co_await Connect(socket.next_layer());
    // The WebSocket layer keeps time from here on: 10 seconds for the handshake, then 30 idle
    // seconds, with pings to keep a quiet line alive. The TCP deadline left by Connect would
    // otherwise cut the session off.
    beast::get_lowest_layer(socket).expires_never();
    socket.set_option(websocket::stream_base::timeout{Patience, 3 * Patience, true});
    socket.set_option(websocket::stream_base::decorator([hello](websocket::request_type& request) {
        request.set(ClientHeader, hello.client);
        request.set(DeviceHeader, EncodePath(hello.device));
    }));
    socket.read_message_max(MaxReplyBytes);
    socket.auto_fragment(false);

    websocket::response_type response;
    const int64_t askedAt = Clock::UnixMillis();
    co_await socket.async_handshake(response, _authority, SocketPath, Await);
    // The server is taken to have read its clock halfway through the exchange. Asked at 1000 and
    // answered at 1200, midway is 1100, and a header of 5100 yields 4000. Without a number in the
    // header `serverTime` stays at midway and the result is 0.
    const int64_t midway = (askedAt + Clock::UnixMillis()) / 2;

    const std::string_view time = response[TimeHeader];
    int64_t serverTime = midway;
    std::from_chars(time.data(), time.data() + time.size(), serverTime);
    co_return std::max<int64_t>(serverTime, 0) - midway;
}

awaitable<HttpResponse> Dialer::Fetch(HttpRequest request)
{
    Stream stream(tcp::socket(co_await asio::this_coro::executor), _tls.get());
    co_await Connect(stream);

    http::request<http::string_body> message(request.post ? http::verb::post : http::verb::get, request.target, 11);
    message.set(http::field::host, _authority);
    message.set(DeviceHeader, EncodePath(request.device));
    if (!request.token.empty())
        message.set(http::field::authorization, "Bearer " + EncodePath(request.token));
    message.keep_alive(false);
    message.body() = std::move(request.body);
    message.prepare_payload();
    co_await http::async_write(stream, message, Await);

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(MaxReplyBytes);
    while (!parser.is_done())
    {
        co_await http::async_read_some(stream, buffer, parser, Await);
        // A large file may take its time, as long as it keeps coming.
        stream.next_layer().expires_after(Patience);
    }
    auto response = parser.release();
    co_return HttpResponse{static_cast<int>(response.result_int()), std::move(response.body()),
                           response[http::field::content_type]};
}

} // namespace tov::backend::net
