#include "backend/service/Service.h"

#include "backend/service/GameData.h"
#include "backend/service/StoredFiles.h"
#include "backend/service/functions/Arena.h"
#include "backend/service/functions/Functions.h"

namespace tov::backend
{

namespace
{

constexpr std::string_view FunctionsPrefix = "/functions/";
constexpr std::string_view FilesPrefix = "/files/";
constexpr std::string_view AuthPrefix = "/auth/";

} // namespace

Service::Service(ServiceOptions options, bool threaded, std::function<std::string()> publicUrl)
    : _options(std::move(options)), _threaded(threaded), _ledger{OpenStore(_options)},
      _realtime(_options.environments, _tokens, _ledger.listeners, _faults, _options), _scheduler(_ledger),
      _accounts(_options, threaded, _scheduler, _tokens, _chance,
                [publicUrl = std::move(publicUrl)] { return publicUrl() + std::string(ResetFormPath); })
{
    Prepare();
    _scheduler.SetChore([this](Transaction& world) { Sweep(world); });
    _ledger.listeners.WatchAccounts([this](const std::string& uid) {
        _scheduler.Post({[this, uid](Transaction& world) { _realtime.Recheck(world, uid); }, [](const Error&) {}});
    });
    _ledger.store->Follow([this] { _scheduler.AnnounceNews(); });
    if (threaded)
        _scheduler.StartThread();
}

Service::~Service()
{
    Stop();
}

void Service::Stop()
{
    _ledger.store->Follow(nullptr);
    _accounts.Stop();
    _scheduler.Stop();
    _ledger.listeners.WatchAccounts(nullptr);
}

void Service::RunWaiting()
{
    if (!_threaded)
        return _scheduler.RunWaiting();
    try
    {
        // The first is taken with whatever waits, and with the chores if they are due; the second comes after all of
        // those, even if the first did not share their batch.
        Operate([](Transaction&) {});
        Operate([](Transaction&) {});
    }
    catch (const Error&)
    {
        // The service has reported it.
    }
}

void Service::Prepare()
{
    const GameData data(_options.gameData);
    Transaction world(_ledger);
    _tokens.LoadKey(world);
    for (const std::string& environment : _options.environments)
        data.Install(Environment(world, Path() / environment));
    if (_options.seed)
    {
        // Without the count of runs, a restarted service would hand out the same user ids again.
        const Path runs = Path::System() / "seededRuns";
        const int64_t run = world.Read(runs).AsInt64();
        world.Write(runs, run + 1);
        _chance.Seed(*_options.seed, static_cast<uint64_t>(run));
    }
    world.Commit();
}

void Service::Sweep(Transaction& world)
{
    _accounts.Sweep(world);
    _realtime.Recheck(world, std::nullopt);
    _realtime.Sweep(world);
    _receiptCursor = world.GetReceipts().Sweep(_receiptCursor, world.Now());
    for (const std::string& environment : _options.environments)
        ExpireRoomsAndWaiters(Environment(world, Path() / environment));
}

SessionPtr Service::Open(Hello hello, std::function<void(Reply)> deliver)
{
    auto session = std::make_shared<Session>();
    session->hello = std::move(hello);
    session->deliver = std::move(deliver);
    return session;
}

void Service::Submit(const SessionPtr& session, Request request)
{
    const int64_t id = request.id;
    _scheduler.Post({[this, session, request = std::move(request)](Transaction& world) {
                         _realtime.Handle(world, session, request);
                     },
                     [session, id](const Error& error) { session->deliver({.id = id, .error = error}); }});
}

void Service::Close(const SessionPtr& session)
{
    const auto forget = [this, session] { _ledger.listeners.RemoveAll(*session); };
    _scheduler.Post({[forget](Transaction& world) { world.Afterwards(forget); }, [forget](const Error&) { forget(); }});
}

void Service::ChangeFaults(const std::function<void(Faults&)>& change)
{
    Operate([&](Transaction&) { change(_faults); });
}

void Service::Serve(HttpRequest request, Responder respond)
{
    try
    {
        Route(std::move(request), respond);
    }
    catch (const Error& error)
    {
        respond(ResponseTo(error));
    }
}

void Service::Route(HttpRequest request, const Responder& respond)
{
    Target target = ParseTarget(request.target);
    if (target.path == "/ping")
        return respond({200, "pong"});
    if (target.path.starts_with(FilesPrefix))
    {
        const HttpResponse file = FindStoredFile(_options.files, target.path.substr(FilesPrefix.size()));
        return respond(target.query.contains("exists") ? HttpResponse() : file);
    }
    if (target.path.starts_with(AuthPrefix) && request.post)
        return _accounts.Serve(target.path.substr(AuthPrefix.size()), ParseForm(request.body), request, respond);
    if (target.path == ResetFormPath)
        return _accounts.ServeResetForm(request.post, request.post ? ParseForm(request.body) : target.query, respond);
    if (!target.path.starts_with(FunctionsPrefix))
        throw Error(ErrorCode::NotFound, "There is nothing here.");

    const std::string name = target.path.substr(FunctionsPrefix.size());
    const auto run = [=, this, query = std::move(target.query)](Transaction& world) {
        world.Afterwards([respond, reply = CallFunction(world, name, query, request)] { respond({200, reply}); });
    };
    _scheduler.Post({run, [=](const Error& error) { respond(FailureOf(name, error)); }});
}

std::string Service::CallFunction(Transaction& world, std::string_view name, const Form& query,
                                  const HttpRequest& request)
{
    const Function function = FindFunction(name);
    if (_faults.functions.contains(name))
        throw Error(ErrorCode::Unavailable, "The operator has made this function fail.");

    // The two deletions come after the sign-out, and so carry their token in the query.
    const std::string token = query.contains("token") ? FieldOf(query, "token") : request.token;
    const Claims claims = _tokens.Verify(token, TokenUse::Identity, world.Now());
    const std::optional<Account::Standing> standing = Account::StandingOf(world, claims.uid);
    if (!standing || standing->generation != claims.generation)
        throw Error(ErrorCode::Unauthenticated, "The token is no longer valid.");
    const Caller caller{claims.uid, request.device};
    return function({world, caller, query, _options.environments, _chance});
}

} // namespace tov::backend
