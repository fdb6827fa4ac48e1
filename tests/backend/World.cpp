/*
 * Runs a backend for one test and hands out clients that reach it in-process or through a local
 * server. The constructor fills the options and game data, and Restart turns them into a running
 * backend; LoseWorld changes the options alone, so its effect shows at the next Restart. Clients
 * are kept in one list, which waiting pumps, while raw transports stay outside it and are read
 * through Arrivals.
 */
#include "backend/World.h"

#include "backend/net/RemoteTransport.h"
#include "core/Clock.h"
#include "server/ServerProcess.h"

namespace tov::backend
{

HttpResponse Browse(const std::string& address, const std::string& form)
{
    const size_t path = address.find('/', std::string_view("https://").size());
    const auto browser = MakeRemoteTransport(address.substr(0, path), {});
    browser->Start({"browser", ""});
    browser->Fetch(1, {!form.empty(), address.substr(path), form});
    return Arrivals(*browser).Next<arrival::Fetched>().response;
}

std::string NameOf(const testing::TestParamInfo<Reach>& run)
{
    return std::array{"Embedded", "Network", "Postgres"}[static_cast<size_t>(run.param)];
}

World::World() : _gameData(Json(ReadFile(test::BackendSettingsFile()).value()))
{
    Clock::Freeze(1'800'000'000'000);
    _options = {.folder = _folder.Path() / "world",
                .gameData = _folder.Path() / "data.json",
                .files = _folder.Path() / "files",
                .seed = 1,
                .cheapPasswords = true,
                .durable = false};
    if (GetParam() == Reach::Postgres)
        _options.database = _postgres.emplace().Address();
    _gameData.EditAt("Data/1_7_3/Prod/Online") = true;
    Restart();
}

// Clients go first, then the server, then the backend, so that this class has let go of the old
// backend before a new one opens the same folder. Players handed out earlier refer to clients that
// are gone and must not be used again.
void World::Restart()
{
    _clients.clear();
    _server.reset();
    _backend.reset();
    WriteFileAtomically(_options.gameData, _gameData.ToJson());
    _backend = std::make_shared<EmbeddedBackend>(_options);
    _serverOptions = {.threads = 2};
    SetOnline(true);
}

void World::LoseWorld()
{
    _options.folder = _folder.Path() / "another";
    if (!_postgres)
        return;
    _postgres->Execute("CREATE DATABASE another");
    _options.database = _postgres->Address("another");
}

std::string World::StoredBytes() const
{
    if (!_postgres)
        return ReadFile(_options.folder / "world.db").value();
    // The escape encoding leaves letters and digits as they are, so a test can search for plain
    // text here as in the file.
    return _postgres->Execute(R"(SELECT string_agg(encode(value, 'escape'), '')
        FROM (SELECT value FROM tovaria.leaves UNION ALL SELECT commits FROM tovaria.journal) stored)");
}

void World::SetOnline(bool online)
{
    if (GetParam() == Reach::Embedded)
        return _backend->SetOnline(online);
    _server.reset();
    if (!online)
        return;
    _server.emplace(_backend->GetService(), _serverOptions);
    // Keeps the port, so that going offline and online again leaves the address that existing
    // clients know. Restart forgets it.
    _serverOptions.port = _server->Port();
    _url = _server->Url();
}

Player World::Visitor(const std::string& device)
{
    // The file lies in the test's folder and outlasts Restart, so the same device name finds its
    // earlier sign-in.
    const Device own{device, _folder.Path() / (device + ".json")};
    _clients.push_back(GetParam() == Reach::Embedded ? std::make_unique<Client>(_backend, own)
                                                     : std::make_unique<Client>(Remote{_url}, own));
    Client& client = *_clients.back();
    return {client, client.GetAuth().CurrentUser().value_or(User()).id};
}

Player World::Join(const std::string& device)
{
    Player player = Visitor(device);
    player.uid = Wait(player.GetAuth().SignInAnonymously()).id;
    return player;
}

std::unique_ptr<Transport> World::OpenTransport(const Hello& hello)
{
    auto transport = GetParam() == Reach::Embedded ? _backend->Connect() : MakeRemoteTransport(_url, {});
    transport->Start(hello);
    return transport;
}

HttpResponse World::Fetch(const HttpRequest& request)
{
    const auto transport = OpenTransport({"fetcher", request.device});
    transport->Fetch(1, request);
    return Arrivals(*transport).Next<arrival::Fetched>().response;
}

void World::Settle()
{
    // The first round waits for every client's writes, and the second for what they caused.
    for (int round = 0; round < 2; ++round)
    {
        for (const auto& client : _clients)
            Wait(client->GetDatabase().At("QVY_prod/Data/none").Get());
    }
}

Response World::Call(const Player& player, const std::string& function, Arguments arguments)
{
    const Arguments usual = {{"qvy", "QVY_prod"},
                             {"dataBasePath", "QVY_prod"},
                             {"userId", player.uid},
                             {"id", player.uid},
                             {"uid", player.uid}};
    for (const auto& argument : usual)
    {
        // What the caller passed wins: given {"uid", "x"}, uid stays "x" while userId and id still
        // name the player.
        if (std::ranges::count(arguments, argument.first, &Arguments::value_type::first) == 0)
            arguments.push_back(argument);
    }
    return Wait(player.client.GetFunctions().Call(function, arguments));
}

const Arrival& Arrivals::Peek()
{
    if (_waiting.empty())
        std::ranges::move(_transport.Receive(std::chrono::minutes(1)), std::back_inserter(_waiting));
    // If nothing came in time, at(0) throws and the test fails, where front() would be undefined.
    return _waiting.at(0);
}

} // namespace tov::backend
