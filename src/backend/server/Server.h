#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tov::backend
{

class Service;

struct ServerOptions
{
    std::string address = "127.0.0.1";
    // 0 takes any free port.
    uint16_t port = 0;
    // PEM files. With them the server speaks TLS only.
    std::filesystem::path certificate = {};
    std::filesystem::path privateKey = {};
    size_t threads = 1;
    // Serves the password-reset form and nothing else, which is all that an embedded backend shows to the outside.
    bool resetFormOnly = false;
    // The connections that one network address may hold open at once; 0 for no limit.
    size_t connectionsPerAddress = 64;
    // A connection that has not signed in within this long is closed, first when the server runs short of them.
    int64_t unsignedSeconds = 120;
};

// Serves a Service over HTTP and WebSocket, on threads of its own, from construction to destruction.
class Server
{
public:
    // Throws Error when it cannot listen or read its certificate. The service must outlive it.
    Server(Service& service, const ServerOptions& options);
    ~Server();

    uint16_t Port() const;
    std::string Url() const;

private:
    class Acceptor;

    std::unique_ptr<Acceptor> _acceptor;
};

} // namespace tov::backend
