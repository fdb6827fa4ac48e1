#include "backend/server/Server.h"

#include "backend/server/Admissions.h"
#include "backend/server/Connection.h"
#include "core/Log.h"

#include <deque>
#include <mutex>
#include <random>
#include <sys/resource.h>
#include <thread>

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

// The files that the server keeps for other things than connections: its store, its log, the stored files that it
// sends.
constexpr size_t KeptFiles = 128;

// How many connections the server may hold before it must close one to take another, from the limit of open files at
// this moment.
size_t Capacity()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    return limit.rlim_cur > 2 * KeptFiles ? limit.rlim_cur - KeptFiles : limit.rlim_cur / 2;
}

bool IsOutOfFiles(const error_code& error)
{
    return error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system;
}

} // namespace

// Accepts connections and deals them out to the network threads.
class Server::Acceptor
{
public:
    Acceptor(Service& service, const ServerOptions& options)
        : _service(service), _options(options),
          _admissions(std::make_shared<Admissions>(options.connectionsPerAddress)), _tls(MakeTlsContext(options)),
          _threads(std::max<size_t>(options.threads, 1)), _socket(_accepting.context)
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
                Admit(thread, std::move(socket));
                continue;
            }
            if (IsOutOfFiles(error))
            {
                // Whatever holds the files, a connection gives one back, and the one waiting is taken a moment later.
                MakeRoom();
                pause.expires_after(20ms);
            }
            else
            {
                log::Warning("Cannot accept a connection: {}", error.message());
                pause.expires_after(200ms);
            }
            co_await pause.async_wait(Await);
        }
    }

    // Closes the oldest connection that has not signed in. False when all have.
    bool MakeRoom()
    {
        const bool closed = _admissions->CloseOldestUnsigned();
        if (std::exchange(_shortOfFiles, true))
            return closed;
        if (closed)
            log::Warning("The server is short of open files: it closes the connections that have not signed in, "
                         "oldest first, to take new ones");
        else
            log::Warning("The server is short of open files, and all its connections have signed in: it refuses new "
                         "ones until some close");
        return closed;
    }

    void Admit(NetworkThread& thread, tcp::socket socket)
    {
        error_code unknown;
        const tcp::endpoint peer = socket.remote_endpoint(unknown);
        std::shared_ptr<Admission> admission =
            _admissions->Admit(unknown ? "" : AddressForLimits(peer.address().to_string()));
        if (!admission)
        {
            if (std::exchange(_refusedSinceLog, _refusedSinceLog + 1) == 0)
                log::Warning("Refused a connection from {}, which holds {} open already", peer.address().to_string(),
                             _options.connectionsPerAddress);
            socket.close(unknown);
            return;
        }
        _refusedSinceLog = 0;
        if (_admissions->Open() <= Capacity())
        {
            if (std::exchange(_shortOfFiles, false))
                log::Info("The server has open files to spare again");
        }
        else if (!MakeRoom())
        {
            socket.close(unknown);
            return;
        }
        asio::post(thread.context, [this, &thread, socket = std::move(socket), admission]() mutable {
            std::make_shared<Connection>(std::move(socket), _tls.get(), _service, thread.gate, _options,
                                         std::move(admission))
                ->Start();
        });
    }

    Service& _service;
    const ServerOptions _options;
    const std::shared_ptr<Admissions> _admissions;
    // So that a flood makes one line in the log.
    size_t _refusedSinceLog = 0;
    bool _shortOfFiles = false;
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
