/*
 * Keeps one WebSocket session to the server going on a thread of its own and hands what arrives to
 * an inbox that Receive empties. StayConnected makes a new Line for each attempt, reads replies
 * until the line fails, then waits and tries again under the next session number. Send and
 * EndSession post their work to the context, so `_line` needs no lock, and they do nothing when
 * their session is no longer the current one. Fetch runs beside this on connections of its own.
 */
#include "backend/net/RemoteTransport.h"

#include "backend/common/Crypto.h"
#include "backend/net/Dialer.h"
#include "core/Log.h"

#include <deque>
#include <thread>

namespace tov::backend
{

using namespace net;
using namespace std::chrono_literals;

namespace
{

constexpr std::chrono::milliseconds FirstRetry = 20ms;
constexpr std::chrono::milliseconds LastRetry = 3s;

std::string Describe(const std::exception& failure)
{
    const auto* system = dynamic_cast<const boost::system::system_error*>(&failure);
    return system ? system->code().message() : failure.what();
}

// One WebSocket and what waits to be sent on it.
struct Line
{
    // The parameter has been moved from by the time `filled` is built, hence `this->socket`; the
    // member must stay declared before `filled`.
    Line(int64_t session, std::shared_ptr<WebSocket> socket)
        : session(session), socket(std::move(socket)), filled(this->socket->get_executor())
    {
    }

    // Closing the socket fails the pending read, which brings StayConnected to its next attempt,
    // and the wake lets WriteRequests see that `open` is false. It may be called again on a closed
    // line.
    void Close()
    {
        open = false;
        beast::get_lowest_layer(*socket).close();
        filled.Wake();
    }

    const int64_t session;
    const std::shared_ptr<WebSocket> socket;
    RequestCodec codec;
    std::deque<std::string> outgoing;
    Signal filled;
    bool open = true;
};

class RemoteTransport : public Transport
{
public:
    RemoteTransport(const std::string& url, const std::filesystem::path& trustedCertificates)
        : _dialer(url, trustedCertificates)
    {
    }

    ~RemoteTransport() override
    {
        _context.stop();
        if (_thread.joinable())
            _thread.join();
    }

    void Start(const Hello& hello) override
    {
        // Spawned before the thread starts, since `run` returns at once when there is no work.
        asio::co_spawn(_context, StayConnected(hello), asio::detached);
        _thread = std::thread([this] { _context.run(); });
    }

    void EndSession(int64_t session) override
    {
        asio::post(_context, [this, session] {
            if (_line && _line->session == session)
                _line->Close();
        });
    }

    void Send(int64_t session, Request request) override
    {
        asio::post(_context, [this, session, request = std::move(request)] {
            if (!_line || _line->session != session)
                return;
            _line->outgoing.push_back(_line->codec.Encode(request));
            _line->filled.Wake();
        });
    }

    void Fetch(int64_t call, HttpRequest request) override
    {
        asio::co_spawn(_context, Answer(call, std::move(request)), asio::detached);
    }

    std::vector<Arrival> Receive(std::chrono::milliseconds patience) override { return _inbox.Take(patience); }

    std::string AddressOfFile(const std::string& path) const override
    {
        return _dialer.Url() + "/files/" + EncodePath(path);
    }

private:
    awaitable<void> StayConnected(Hello hello)
    {
        asio::steady_timer timer(_context);
        std::chrono::milliseconds pause = FirstRetry;
        std::string lastProblem;
        for (int64_t session = 1;; ++session)
        {
            _line = std::make_shared<Line>(session, _dialer.NewSocket(_context.get_executor()));
            try
            {
                const int64_t clockOffset = co_await _dialer.OpenSession(*_line->socket, hello);
                pause = FirstRetry;
                lastProblem.clear();
                _inbox.Put(arrival::Connected{session, clockOffset});
                asio::co_spawn(_context, WriteRequests(_line), asio::detached);
                co_await ReadReplies(_line);
            }
            catch (const std::exception& failure)
            {
                // A line that was already closed on this side is not reported, and a problem that
                // repeats is logged once until it changes or a connection succeeds.
                if (_line->open && std::exchange(lastProblem, Describe(failure)) != Describe(failure))
                    log::Warning("No connection to {}: {}", _dialer.Url(), lastProblem);
            }
            std::exchange(_line, nullptr)->Close();
            _inbox.Put(arrival::Disconnected{});

            // The jitter keeps a restarted server from meeting all its clients at once.
            timer.expires_after(pause + std::chrono::milliseconds(SecretNumber() % pause.count()));
            co_await timer.async_wait(Await);
            // The base doubles from 20 ms through 40 and 80 up to 2560, then stays at 3000; a
            // session that opens sets it back to 20.
            pause = std::min(2 * pause, LastRetry);
        }
    }

    awaitable<void> ReadReplies(std::shared_ptr<Line> line)
    {
        while (true)
        {
            beast::flat_buffer buffer;
            co_await line->socket->async_read(buffer, Await);
            // One message can carry several replies, one to a line, and `text` shrinks as each is
            // taken off its front.
            std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
            while (!text.empty())
                _inbox.Put(arrival::Replied{line->session, DecodeReply(TakeLine(text))});
        }
    }

    static awaitable<void> WriteRequests(std::shared_ptr<Line> line)
    {
        error_code error;
        while (line->open && !error)
        {
            std::string message;
            // Waiting requests are joined into one message. The size is tested before each is
            // added, so the last may take it past MaxWriteBytes, and even a request larger than
            // that is sent.
            for (; !line->outgoing.empty() && message.size() < MaxWriteBytes; line->outgoing.pop_front())
                message += line->outgoing.front();
            if (message.empty())
                co_await line->filled.Wait();
            else
                co_await line->socket->async_write(asio::buffer(message), asio::redirect_error(Await, error));
        }
        line->Close();
    }

    awaitable<void> Answer(int64_t call, HttpRequest request)
    {
        HttpResponse response;
        try
        {
            response = co_await _dialer.Fetch(std::move(request));
        }
        catch (const std::exception& failure)
        {
            response = UnreachableResponse(Describe(failure));
        }
        _inbox.Put(arrival::Fetched{call, std::move(response)});
    }

    // The order matters when these are destroyed: the socket in `_line` goes before the context it
    // needs, and the context, whose suspended coroutines use the dialer and the inbox, goes before
    // those two.
    Dialer _dialer;
    Inbox _inbox;
    asio::io_context _context{1};
    // Only the context's thread touches it.
    std::shared_ptr<Line> _line;
    std::thread _thread;
};

} // namespace

std::unique_ptr<Transport> MakeRemoteTransport(const std::string& url, const std::filesystem::path& trustedCertificates)
{
    return std::make_unique<RemoteTransport>(url, trustedCertificates);
}

} // namespace tov::backend
