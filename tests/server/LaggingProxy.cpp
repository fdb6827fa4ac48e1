/*
 * Delays traffic without thinning it. Each direction of a connection has a reader that stamps
 * every block with the time it may leave, and a writer that sends the blocks when they are due,
 * with a Pipe between them. Both run on the forwarder's single thread, so the Pipe needs no lock.
 */
#include "server/LaggingProxy.h"

#include "server/LoopbackForwarder.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <deque>
#include <vector>

namespace tov::test
{

namespace asio = boost::asio;
using asio::use_awaitable;
using asio::ip::tcp;
using Steady = std::chrono::steady_clock;

class LaggingProxy::Relay
{
public:
    using Socket = LoopbackForwarder::Socket;

    explicit Relay(std::chrono::milliseconds delay) : _delay(delay) {}

private:
    // One direction of a connection: what has been read, each block with the time when it may be written.
    struct Pipe
    {
        explicit Pipe(asio::io_context& context) : wake(context) {}

        std::deque<std::pair<Steady::time_point, std::vector<char>>> blocks;
        // Serves both as the clock for the next block and as the signal that the Pipe has changed:
        // cancelling it wakes the writer.
        asio::steady_timer wake;
        bool isClosed = false;
    };

    void StartPipe(const Socket& from, const Socket& to)
    {
        to->set_option(tcp::no_delay(true));
        auto pipe = std::make_shared<Pipe>(forwarder.Context());
        const auto close = [from, to](const std::exception_ptr&) {
            from->close();
            to->close();
        };
        // The end of reading closes no socket, as blocks may still wait for their time. It only
        // marks the Pipe and wakes the writer, whose own end closes both sockets.
        asio::co_spawn(forwarder.Context(), Read(from, pipe), [pipe](const std::exception_ptr&) {
            pipe->isClosed = true;
            pipe->wake.cancel();
        });
        asio::co_spawn(forwarder.Context(), Write(to, pipe), close);
    }

    asio::awaitable<void> Read(Socket from, std::shared_ptr<Pipe> pipe)
    {
        std::array<char, 4096> block;
        while (true)
        {
            const size_t size = co_await from->async_read_some(asio::buffer(block), use_awaitable);
            // The delay runs from the arrival of each block, so delays overlap: with 50 ms, blocks
            // read at 0 and 10 ms leave at 50 and 60 ms, not 50 and 100.
            pipe->blocks.emplace_back(Steady::now() + _delay, std::vector<char>(block.begin(), block.begin() + size));
            pipe->wake.cancel();
        }
    }

    // Closes its end once the other has closed and all that was read has gone on.
    asio::awaitable<void> Write(Socket to, std::shared_ptr<Pipe> pipe)
    {
        while (!pipe->blocks.empty() || !pipe->isClosed)
        {
            boost::system::error_code woken;
            if (pipe->blocks.empty() || Steady::now() < pipe->blocks.front().first)
            {
                // With nothing queued it waits without limit, until the reader cancels the timer.
                // The cancellation arrives in `woken` rather than as an exception, and the loop
                // then looks at the Pipe afresh, whatever the cause of waking.
                pipe->wake.expires_at(pipe->blocks.empty() ? Steady::time_point::max() : pipe->blocks.front().first);
                co_await pipe->wake.async_wait(asio::redirect_error(use_awaitable, woken));
                continue;
            }
            // The block stays in the queue until it is written, because the buffer only points to
            // it. The reader may append meanwhile, since a deque keeps its elements in place then.
            co_await asio::async_write(*to, asio::buffer(pipe->blocks.front().second), use_awaitable);
            pipe->blocks.pop_front();
        }
    }

    const std::chrono::milliseconds _delay;

public:
    // Last, so that it stops before the rest goes.
    LoopbackForwarder forwarder{[this](const Socket& client, const Socket& server) {
        StartPipe(client, server);
        StartPipe(server, client);
    }};
};

LaggingProxy::LaggingProxy(std::chrono::milliseconds delay) : _relay(std::make_unique<Relay>(delay)) {}

LaggingProxy::~LaggingProxy() = default;

std::string LaggingProxy::Url() const
{
    return _relay->forwarder.Url();
}

void LaggingProxy::ForwardTo(uint16_t port)
{
    _relay->forwarder.ForwardTo(port);
}

} // namespace tov::test
