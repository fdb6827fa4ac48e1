#pragma once

#include "backend/common/ServiceOptions.h"
#include "core/Value.h"

#include <functional>
#include <memory>
#include <string_view>

namespace tov::backend
{

class Service;
class Transport;
struct Request;

// The backend inside this process, which any number of clients may share, and its operator's handle.
class EmbeddedBackend
{
public:
    enum class Mode
    {
        // Works on a thread of its own.
        Threaded,
        // Works only inside Client::Pump and the calls below, so a run is repeatable: what is issued in one frame is
        // answered by the next Pump.
        Pumped,
    };

    // Throws Error when the database is damaged or the game data cannot be read.
    explicit EmbeddedBackend(const ServiceOptions& options, Mode mode = Mode::Threaded);
    ~EmbeddedBackend();

    // The operator's calls. They pass the access rules by, take effect after all that clients have sent, and are done
    // when they return. Paths are relative to the first environment: "Players/<uid>/seeds/count".
    Value Read(std::string_view path);
    // Listeners hear of it at their next Pump.
    void Write(std::string_view path, Value value);
    void GrantEditor(const std::string& email);

    // Clients' operations at or below `path`, or calls of the function `name`, fail until ClearFailures.
    void FailWrites(std::string_view path);
    void FailReads(std::string_view path);
    void FailFunction(const std::string& name);
    void ClearFailures();

    // Offline, database operations wait, and everything else reports that the backend cannot be reached.
    void SetOnline(bool online);

    // Heard on a client's thread with each of its database requests, just before the service takes it: for a harness
    // that must know all that may be stored when the process is stopped at any moment. Set it before any client joins.
    void OnSubmit(std::function<void(const Request&)> heard);

    // A client's end of the line.
    std::unique_ptr<Transport> Connect();
    // For putting a Server in front of it, so that other processes can join.
    Service& GetService();

private:
    class Host;
    class Line;

    std::shared_ptr<Host> _host;
};

} // namespace tov::backend
