#include "backend/server/Server.h"

#include "backend/server/Connection.h"
#include "core/Log.h"

#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>

namespace tov::backend
{

using namespace net;
using namespace std::chrono_literals;

namespace
{

// A thread that serves its share of the connections.
struct NetworkThread
{
    ~NetworkThread() { Stop(); }

    void Stop()
    {
        gate->Close();
        context.stop();
        if (thread.joinable())
            thread.join();
    }

    asio::io_context context{1};
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    std::shared_ptr<Gate> gate = std::make_shared<Gate>(context);
    std::thread thread{[this] { context.run(); }};
};

std::unique_ptr<ssl::context> MakeTlsContext(const ServerOptions& options)
{
    if (options.certificate.empty())
        return nullptr;
    auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    error_code error;
    context->use_certificate_chain_file(options.certificate.string(), error);
    if (!error)
        context->use_private_key_file(options.privateKey.string(), ssl::context::pem, error);
    if (error)
        throw Error(ErrorCode::Invalid,
                    "Cannot use the certificate " + options.certificate.string() + " or its key: " + error.message());
    return context;
}

// How many connections each network address holds open.
class AddressCounts : public std::enable_shared_from_this<AddressCounts>
{
public:
    explicit AddressCounts(size_t limit) : _limit(limit) {}

    // Null when the address holds its limit already. The connection holds the result while it is open.
    std::shared_ptr<void> Admit(const std::string& address)
    {
        std::lock_guard lock(_mutex);
        size_t& open = _open[address];
        if (_limit > 0 && open >= _limit)
            return nullptr;
        ++open;
        return std::make_shared<Ticket>(shared_from_this(), address);
    }

private:
    struct Ticket
    {
        Ticket(std::shared_ptr<AddressCounts> counts, std::string address)
            : counts(std::move(counts)), address(std::move(address))
        {
        }
        ~Ticket() { counts->Release(address); }
        Ticket(const Ticket&) = delete;

        std::shared_ptr<AddressCounts> counts;
        std::string address;
    };

    void Release(const std::string& address)
    {
        std::lock_guard lock(_mutex);
        if (const auto open = _open.find(address); open != _open.end() && --open->second == 0)
            _open.erase(open);
    }

    const size_t _limit;
    std::mutex _mutex;
    std::unordered_map<std::string, size_t> _open;
};

} // namespace

// Accepts connections and deals them out to the network threads.
class Server::Acceptor
{
public:
    Acceptor(Service& service, const ServerOptions& options)
        : _service(service), _options(options), _counts(std::make_shared<AddressCounts>(options.connectionsPerAddress)),
          _tls(MakeTlsContext(options)), _threads(std::max<size_t>(options.threads, 1)), _socket(_accepting.context)
    {
        try
        {
            _socket = tcp::acceptor(_accepting.context, {asio::ip::make_address(options.address), options.port});
        }
        catch (const boost::system::system_error& error)
        {
            throw Error(ErrorCode::Unavailable, "Cannot listen on " + options.address + " port " +
                                                    std::to_string(options.port) + ": " + error.code().message());
        }
        _endpoint = _socket.local_endpoint();
        asio::co_spawn(_accepting.context, Accept(), asio::detached);
    }

    ~Acceptor()
    {
        _accepting.Stop();
        for (NetworkThread& thread : _threads)
            thread.Stop();
    }

    uint16_t Port() const { return _endpoint.port(); }

    std::string Url() const
    {
        const std::string host = _endpoint.address().to_string();
        return (_tls ? "https://" : "http://") + (_endpoint.address().is_v6() ? "[" + host + "]" : host) + ":" +
               std::to_string(Port());
    }

private:
    awaitable<void> Accept()
    {
        asio::steady_timer pause(_accepting.context);
        // At random and not in turn: a client's sign-in and its session come in step, and would skip threads.
        std::minstd_rand random;
        while (true)
        {
            NetworkThread& thread = _threads[random() % _threads.size()];
            tcp::socket socket(thread.context);
            error_code error;
            co_await _socket.async_accept(socket, asio::redirect_error(Await, error));
            if (!error)
            {
                error_code unknown;
                const tcp::endpoint peer = socket.remote_endpoint(unknown);
                std::shared_ptr<void> ticket = _counts->Admit(unknown ? "" : peer.address().to_string());
                if (!ticket)
                {
                    if (std::exchange(_refusedSinceLog, _refusedSinceLog + 1) == 0)
                        log::Warning("Refused a connection from {}, which holds {} open already",
                                     peer.address().to_string(), _options.connectionsPerAddress);
                    socket.close(unknown);
                    continue;
                }
                _refusedSinceLog = 0;
                asio::post(thread.context, [this, &thread, socket = std::move(socket), ticket]() mutable {
                    std::make_shared<Connection>(std::move(socket), _tls.get(), _service, thread.gate, _options,
                                                 std::move(ticket))
                        ->Start();
                });
                continue;
            }
            log::Warning("Cannot accept a connection: {}", error.message());
            pause.expires_after(200ms);
            co_await pause.async_wait(Await);
        }
    }

    Service& _service;
    const ServerOptions _options;
    const std::shared_ptr<AddressCounts> _counts;
    // So that a flood makes one line in the log.
    size_t _refusedSinceLog = 0;
    const std::unique_ptr<ssl::context> _tls;
    std::deque<NetworkThread> _threads;
    // Destroyed before the others, since its pending accept holds one of their sockets.
    NetworkThread _accepting;
    tcp::acceptor _socket;
    tcp::endpoint _endpoint;
};

Server::Server(Service& service, const ServerOptions& options) : _acceptor(std::make_unique<Acceptor>(service, options))
{
}

Server::~Server() = default;

uint16_t Server::Port() const
{
    return _acceptor->Port();
}

std::string Server::Url() const
{
    return _acceptor->Url();
}

} // namespace tov::backend
