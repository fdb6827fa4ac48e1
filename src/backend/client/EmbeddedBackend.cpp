#include "backend/client/EmbeddedBackend.h"

#include "backend/client/Transport.h"
#include "backend/server/Server.h"
#include "backend/service/Service.h"
#include "core/Files.h"

namespace tov::backend
{

// The service itself, kept alive by the backend and by each of its clients.
class EmbeddedBackend::Host
{
public:
    Host(const ServiceOptions& options, Mode mode)
        : files(std::filesystem::current_path() / options.files), root(Path() / options.environments.at(0)),
          pumped(mode == Mode::Pumped), service(options, !pumped, [this] { return ResetFormServerUrl(); })
    {
    }

    ~Host() { service.Stop(); }

    const std::filesystem::path files;
    const Path root;
    const bool pumped;
    std::function<void(const Request&)> onSubmit;
    // Odd while offline. A session lasts only for as long as it stays the same.
    std::atomic<int> outages = 0;
    Service service;

    bool IsOnline() const { return outages % 2 == 0; }

private:
    // A reset link needs a page to lead to, so the first one opens a server on loopback that shows only that.
    std::string ResetFormServerUrl()
    {
        std::lock_guard lock(_mutex);
        if (!_resetFormServer)
            _resetFormServer.emplace(service, ServerOptions{.resetFormOnly = true});
        return _resetFormServer->Url();
    }

    std::mutex _mutex;
    std::optional<Server> _resetFormServer;
};

// The transport that hands requests to the service as they are.
class EmbeddedBackend::Line : public Transport
{
public:
    explicit Line(std::shared_ptr<Host> host) : _host(std::move(host)) {}
    ~Line() override { CloseSession(); }

    void Start(const Hello& hello) override
    {
        _hello = hello;
        if (!_host->IsOnline())
            _inbox->Put(arrival::Disconnected{});
        FollowHost();
    }

    void EndSession(int64_t session) override
    {
        if (session == _number)
            CloseSession();
    }

    void Send(int64_t session, Request request) override
    {
        FollowHost();
        if (!_session || session != _number)
            return;
        if (_host->onSubmit)
            _host->onSubmit(request);
        _host->service.Submit(_session, std::move(request));
    }

    void Fetch(int64_t call, HttpRequest request) override
    {
        const Responder respond = [inbox = _inbox, call](HttpResponse response) {
            if (!response.file.empty())
            {
                std::optional<std::string> bytes = ReadFile(response.file);
                response = bytes ? HttpResponse{200, std::move(*bytes)} : HttpResponse{500, "The file cannot be read."};
            }
            inbox->Put(arrival::Fetched{call, std::move(response)});
        };
        if (!_host->IsOnline())
            respond(UnreachableResponse("it is offline"));
        else if (_host->pumped || !request.target.starts_with("/files/"))
            _host->service.Serve(std::move(request), respond);
        else
            _fileReader.Post([this, request, respond] { _host->service.Serve(request, respond); });
    }

    std::vector<Arrival> Receive(std::chrono::milliseconds patience) override
    {
        if (_host->pumped)
            _host->service.RunWaiting();
        FollowHost();
        return _inbox->Take(patience);
    }

    std::string AddressOfFile(const std::string& path) const override
    {
        return (_host->files / std::filesystem::path(path).relative_path()).string();
    }

private:
    // Has a session exactly while the host is online.
    void FollowHost()
    {
        const int outages = _host->outages;
        if (std::exchange(_outages, outages) != outages)
            CloseSession();
        if (_session || !_host->IsOnline())
            return;
        _inbox->Put(arrival::Connected{++_number, 0});
        _session = _host->service.Open(_hello, [inbox = _inbox, number = _number](Reply reply) {
            inbox->Put(arrival::Replied{number, std::move(reply)});
        });
    }

    void CloseSession()
    {
        if (!_session)
            return;
        _host->service.Close(std::exchange(_session, nullptr));
        _inbox->Put(arrival::Disconnected{});
    }

    const std::shared_ptr<Host> _host;
    const std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    Hello _hello;
    SessionPtr _session;
    int64_t _number = 0;
    int _outages = 0;
    Workers _fileReader{1};
};

EmbeddedBackend::EmbeddedBackend(const ServiceOptions& options, Mode mode)
    : _host(std::make_shared<Host>(options, mode))
{
}

EmbeddedBackend::~EmbeddedBackend() = default;

std::unique_ptr<Transport> EmbeddedBackend::Connect()
{
    return std::make_unique<Line>(_host);
}

void EmbeddedBackend::OnSubmit(std::function<void(const Request&)> heard)
{
    _host->onSubmit = std::move(heard);
}

Service& EmbeddedBackend::GetService()
{
    return _host->service;
}

Value EmbeddedBackend::Read(std::string_view path)
{
    Value value;
    _host->service.Operate([&](Transaction& world) { value = world.Read(_host->root / Path::Parse(path)); });
    return value;
}

void EmbeddedBackend::Write(std::string_view path, Value value)
{
    _host->service.Operate([&](Transaction& world) { world.Write(_host->root / Path::Parse(path), value); });
}

void EmbeddedBackend::GrantEditor(const std::string& email)
{
    _host->service.Operate([&](Transaction& world) { SetEditorRight(world, email, true); });
}

void EmbeddedBackend::FailWrites(std::string_view path)
{
    _host->service.ChangeFaults([&](Faults& faults) { faults.writes.push_back(_host->root / Path::Parse(path)); });
}

void EmbeddedBackend::FailReads(std::string_view path)
{
    _host->service.ChangeFaults([&](Faults& faults) { faults.reads.push_back(_host->root / Path::Parse(path)); });
}

void EmbeddedBackend::FailFunction(const std::string& name)
{
    _host->service.ChangeFaults([&](Faults& faults) { faults.functions.insert(name); });
}

void EmbeddedBackend::ClearFailures()
{
    _host->service.ChangeFaults([](Faults& faults) { faults = {}; });
}

void EmbeddedBackend::SetOnline(bool online)
{
    if (online != _host->IsOnline())
        ++_host->outages;
}

} // namespace tov::backend
