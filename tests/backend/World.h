#pragma once

#include "backend/client/EmbeddedBackend.h"
#include "backend/client/Transport.h"
#include "backend/server/Server.h"
#include "core/Files.h"
#include "main/TestLog.h"
#include "server/PostgresProcess.h"
#include "server/Pumping.h"

#include <gmock/gmock.h>

#include <deque>

namespace tov::backend
{

// How the clients reach the backend.
enum class Reach
{
    Embedded,
    Network,
    // Over the network, with the world in PostgreSQL.
    Postgres
};

std::string NameOf(const testing::TestParamInfo<Reach>& run);

// The statuses that a task can end with: an ErrorCode's, or this.
inline constexpr int Ok = 200;

inline Value Json(std::string_view text)
{
    return Value::Parse(text);
}

// Opens an address as a browser would, posting `form` unless it is empty.
HttpResponse Browse(const std::string& address, const std::string& form = "");

// A client and who it has signed in as.
struct Player
{
    Client& client;
    std::string uid;

    Reference At(std::string_view path) const { return client.GetDatabase().At("QVY_prod").Child(path); }
    Reference Own(std::string_view path = "") const { return At("Players/" + uid).Child(path); }
    Auth& GetAuth() const { return client.GetAuth(); }
};

// Keeps what a listener is told.
struct Recorder : Tracked
{
    void OnValue(const Snapshot& snapshot) { values.push_back(snapshot.GetValue()); }
    void OnChild(const Snapshot& snapshot) { values.push_back(snapshot.Key() + "=" + snapshot.GetValue().ToJson()); }

    std::vector<Value> values;
};

// A fresh world with the shipped settings and a stopped clock. Each test runs once for each reach.
class World : public testing::TestWithParam<Reach>
{
protected:
    World();

    // Starts the backend again on the same folder, with `_options` and `_gameData` as they are now. Clients end.
    void Restart();
    // The next start finds no world.
    void LoseWorld();
    // All that is stored, as whoever got hold of it would see it.
    std::string StoredBytes() const;
    void SetOnline(bool online);
    EmbeddedBackend& Operator() { return *_backend; }

    // A client that is signed in as whoever was on that device before.
    Player Visitor(const std::string& device);
    // A client with a new anonymous account.
    Player Join(const std::string& device);
    // A line for what a proper client would never send.
    std::unique_ptr<Transport> OpenTransport(const Hello& hello);
    HttpResponse Fetch(const HttpRequest& request);

    template <class Condition>
    void PumpUntil(Condition condition)
    {
        test::PumpUntil(_clients, condition);
    }

    // Until all that was issued is answered, and all that it caused has reached every client.
    void Settle();

    template <class T>
    T Wait(Task<T> task)
    {
        return test::Finish(_clients, task);
    }

    template <class T>
    Error ErrorOf(Task<T> task)
    {
        try
        {
            Wait(task);
            return Error(static_cast<ErrorCode>(Ok), "");
        }
        catch (const Error& error)
        {
            return error;
        }
    }

    template <class T>
    int StatusOf(Task<T> task)
    {
        return static_cast<int>(ErrorOf(task).Code());
    }

    Value Read(const Reference& reference) { return Wait(reference.Get()).GetValue(); }
    // Adds the environment and the player's id under all their names, unless `arguments` has them.
    Response Call(const Player& player, const std::string& function, Arguments arguments = {});

    std::optional<test::PostgresProcess> _postgres;
    TemporaryFolder _folder;
    ServiceOptions _options;
    Value _gameData;
    test::Clients _clients;

private:
    std::shared_ptr<EmbeddedBackend> _backend;
    std::optional<Server> _server;
    ServerOptions _serverOptions;
    std::string _url;
};

// Waits for the next arrival of one kind, and drops the others before it.
class Arrivals
{
public:
    explicit Arrivals(Transport& transport) : _transport(transport) {}

    template <class Kind>
    Kind Next()
    {
        while (!std::holds_alternative<Kind>(Peek()))
            _waiting.pop_front();
        Kind kind = std::get<Kind>(Peek());
        _waiting.pop_front();
        return kind;
    }

private:
    const Arrival& Peek();

    Transport& _transport;
    std::deque<Arrival> _waiting;
};

} // namespace tov::backend

#define WORLD_SUITE(Name)                                                                                              \
    using Name = World;                                                                                                \
    INSTANTIATE_TEST_SUITE_P(, Name, testing::Values(Reach::Embedded, Reach::Network, Reach::Postgres), NameOf)
