#pragma once

#include "backend/client/Auth.h"
#include "backend/client/Database.h"
#include "backend/client/Files.h"
#include "backend/client/Functions.h"

#include <filesystem>

namespace tov::backend
{

class EmbeddedBackend;
class Transport;

// The device that a client runs on.
struct Device
{
    // Names the one record under UDID that this client may use. Letters, digits and "-" are safe.
    std::string id;
    // Where the sign-in is kept between runs. Empty keeps nothing.
    std::filesystem::path signInFile;
};

// A tovaria-server to join.
struct Remote
{
    // "http://host:port" or "https://host:port".
    std::string url;
    // Certificate authorities to trust in place of the system's.
    std::filesystem::path trustedCertificates = {};
};

// The game's one way to the backend. It belongs to the game's thread and never blocks it.
class Client
{
public:
    Client(std::shared_ptr<EmbeddedBackend> backend, const Device& device);
    // Connects in the background, and again whenever the connection breaks. Throws Error for a malformed address.
    Client(const Remote& remote, const Device& device);
    // Gives unanswered writes a moment to reach the backend, without calling any listener.
    ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Database& GetDatabase() { return _database; }
    Auth& GetAuth() { return _auth; }
    Files& GetFiles() { return _files; }
    Functions& GetFunctions() { return _functions; }

    // The connectivity check. It gives up after 10 seconds, and the task never fails.
    Task<Response> Ping();

    // Call once a frame: calls listeners and resumes tasks with what has arrived.
    void Pump();
    // Whether every operation issued so far has been answered.
    bool IsIdle() const;
    // True once after a reconnection found the world restored from an earlier copy, which no longer holds writes that
    // this client had had answered: whatever was read before is to be read anew. The writes that were waiting fail.
    bool TakeWorldReplaced();

private:
    Client(std::unique_ptr<Transport> transport, const Device& device);

    std::shared_ptr<Link> _link;
    Database _database;
    Auth _auth;
    Files _files;
    Functions _functions;
};

} // namespace tov::backend
