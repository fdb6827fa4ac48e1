#pragma once

#include "platform/EventLog.h"

#include <optional>
#include <string>

// What the game reports about its use. Each service writes to a bounded log in the data folder, and nothing leaves the
// machine.
namespace tov::platform
{

// Named events with parameters, and properties of the user. Entries: {event, parameters} and {property, value}.
class AnalyticsLog
{
public:
    explicit AnalyticsLog(std::filesystem::path file) : _log(std::move(file)) {}

    void SetCollecting(bool isCollecting) { _isCollecting = isCollecting; }
    void LogEvent(const std::string& name, Value::Map parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    std::vector<Value> Read() const { return _log.Read(); }

private:
    EventLog _log;
    bool _isCollecting = true;
};

struct AttributionSettings
{
    std::string appToken;
    bool isProduction = false; // Otherwise the sandbox.
    bool isVerbose = false;    // Echoes every entry to the console.
};

struct AttributionEvent
{
    std::string token;
    std::optional<double> revenue = std::nullopt;
    std::string currency = {};
    std::string transactionId = {};
};

struct AdRevenue
{
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
};

// Marketing milestones and ad revenue. What is sent before Start() waits for it.
// Entries: {started}, {token, revenue, currency, transactionId} and {source, revenue, currency, network, unit}, each
// with its environment.
class AttributionLog
{
public:
    explicit AttributionLog(std::filesystem::path file) : _log(std::move(file)) {}

    void Start(AttributionSettings settings);
    void Send(const AttributionEvent& event);
    void Send(const AdRevenue& revenue);
    std::vector<Value> Read() const { return _log.Read(); }

private:
    void Record(Value entry);

    EventLog _log;
    std::optional<AttributionSettings> _settings;
    std::vector<Value> _waiting;
};

// Notes who was playing, so that a crash can be matched with an account. Entries: {userId}.
class CrashLog
{
public:
    explicit CrashLog(std::filesystem::path file) : _log(std::move(file)) {}

    void SetUserId(const std::string& userId);
    std::vector<Value> Read() const { return _log.Read(); }

private:
    EventLog _log;
};

} // namespace tov::platform
