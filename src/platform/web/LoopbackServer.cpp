/*
 * A small HTTP server for calls from this machine, without a thread of its own. The constructor
 * listens on a free port, and Poll() does the rest without blocking: it accepts waiting
 * connections and reads one piece from each. The pieces gather in the connection until Parse()
 * finds a whole request. The handler's reply is then sent and the connection closed, so each one
 * serves a single request.
 */
#include "platform/web/LoopbackServer.h"

#include "core/Text.h"

#include "platform/web/Query.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>
#include <sstream>
#include <system_error>

namespace tov::platform
{
namespace
{

constexpr size_t LargestRequest = 64 * 1024;
constexpr int MostConnections = 32;

size_t ContentLength(const std::string& head)
{
    constexpr std::string_view Header = "\r\ncontent-length:";
    // The line break in front ties the match to the start of a line, and case does not matter.
    // Without the header the length is 0, as for a plain GET.
    const char* found = strcasestr(head.c_str(), Header.data());
    return found ? std::strtoul(found + Header.size(), nullptr, 10) : 0;
}

std::string Authorization(const std::string& head)
{
    constexpr std::string_view Header = "\r\nauthorization:";
    const char* found = strcasestr(head.c_str(), Header.data());
    if (!found)
        return "";
    const std::string_view rest(found + Header.size());
    // The last header has no line break after it, as the head was cut there. find() then gives
    // npos, and substr() takes all the rest.
    return text::Trim(rest.substr(0, rest.find("\r\n")));
}

// None while more is to come.
std::optional<LoopbackServer::Request> Parse(const std::string& received)
{
    constexpr std::string_view EndOfHead = "\r\n\r\n";
    const size_t headSize = received.find(EndOfHead);
    if (headSize == std::string::npos)
        return std::nullopt;
    const std::string head = received.substr(0, headSize);
    const std::string body = received.substr(headSize + EndOfHead.size());
    // With a length of 10 and 4 bytes received there is no request yet, and the next piece has
    // everything parsed again from the start.
    if (body.size() < ContentLength(head))
        return std::nullopt;

    std::string method;
    std::string target;
    std::istringstream(head) >> method >> target;
    // "/done?code=7" splits into "/done" and "code=7". Without a mark, substr(0, npos) keeps the
    // whole target.
    const size_t mark = target.find('?');
    const std::string query = mark == std::string::npos ? "" : target.substr(mark + 1);
    return LoopbackServer::Request{target.substr(0, mark), DecodeQuery(method == "POST" ? body : query),
                                   Authorization(head)};
}

std::string Format(const LoopbackServer::Reply& reply)
{
    const std::string location = reply.location.empty() ? "" : "Location: " + reply.location + "\r\n";
    // The reason after the status is left out, but HTTP/1.1 still requires the space before it.
    return fmt::format("HTTP/1.1 {} \r\n{}Content-Type: {}; charset=utf-8\r\nContent-Length: {}\r\n"
                       "Cache-Control: no-store\r\nConnection: close\r\n\r\n{}",
                       reply.status, location, reply.contentType, reply.body.size(), reply.body);
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler)
    : _handler(std::move(handler)), _socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    // The port stays 0, which lets the system choose a free one; getsockname() then reads it back
    // for the address.
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* name = reinterpret_cast<sockaddr*>(&endpoint);
    socklen_t size = sizeof endpoint;
    if (bind(_socket, name, size) != 0 || listen(_socket, MostConnections) != 0 ||
        getsockname(_socket, name, &size) != 0)
    {
        // Saved first because close() may change errno. The destructor does not run when a
        // constructor throws, so the socket is closed here.
        const int error = errno;
        close(_socket);
        throw std::system_error(error, std::generic_category(), "cannot listen on the loopback address");
    }
    _address = fmt::format("http://127.0.0.1:{}", ntohs(endpoint.sin_port));
}

LoopbackServer::~LoopbackServer()
{
    for (const Connection& connection : _connections)
        close(connection.socket);
    close(_socket);
}

void LoopbackServer::Poll()
{
    // At the limit, further callers wait in the system's queue until a connection is closed.
    while (_connections.size() < MostConnections)
    {
        const int accepted = accept4(_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted < 0)
            break;
        _connections.push_back({accepted});
    }
    for (auto connection = _connections.begin(); connection != _connections.end();)
    {
        if (Serve(*connection))
        {
            close(connection->socket);
            connection = _connections.erase(connection);
        }
        else
        {
            ++connection;
        }
    }
}

// True means that the connection is finished, whether answered, broken or too long, and Poll()
// closes it.
bool LoopbackServer::Serve(Connection& connection)
{
    std::array<char, 16 * 1024> buffer{};
    const ssize_t size = recv(connection.socket, buffer.data(), buffer.size(), 0);
    // 0 means that the caller has hung up. EAGAIN only means that nothing has arrived yet, so the
    // connection is kept.
    if (size <= 0)
        return size == 0 || (errno != EAGAIN && errno != EINTR);
    connection.received.append(buffer.data(), static_cast<size_t>(size));

    const auto request = Parse(connection.received);
    // Past 64 KiB an unfinished request is given up, so that `received` cannot grow without end.
    if (!request)
        return connection.received.size() > LargestRequest;
    // Replies are small enough for the socket's buffer to take whole.
    const std::string reply = Format(_handler(*request));
    // If the browser has already gone, this flag gives an error instead of a SIGPIPE, which would
    // end the game.
    send(connection.socket, reply.data(), reply.size(), MSG_NOSIGNAL);
    return true;
}

} // namespace tov::platform
