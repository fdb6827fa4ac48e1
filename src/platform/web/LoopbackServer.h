#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tov::platform
{

// A minimal web server that only this machine can reach, on a port of the system's choosing. It never blocks.
class LoopbackServer
{
public:
    struct Request
    {
        std::string path;
        std::map<std::string, std::string> fields; // Those of the query, or of a posted form.
        std::string authorization = {};            // The header's value.
    };

    struct Reply
    {
        int status = 200;
        std::string body = {};
        std::string contentType = "text/plain";
        std::string location = {}; // Where a redirection leads.
    };

    using Handler = std::function<Reply(const Request&)>;

    // Throws std::system_error when it cannot listen.
    explicit LoopbackServer(Handler handler);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    // "http://127.0.0.1:<port>".
    const std::string& Address() const { return _address; }
    // Answers the requests that have fully arrived.
    void Poll();

private:
    struct Connection
    {
        int socket = -1;
        std::string received = {};
    };

    // True when the connection has had its answer, or never will.
    bool Serve(Connection& connection);

    Handler _handler;
    int _socket = -1;
    std::string _address;
    std::vector<Connection> _connections;
};

} // namespace tov::platform
