/*
 * Turns reports into maps and appends them to the services' own logs. Analytics drops what comes
 * while collecting is off, whereas attribution holds entries in memory until Start provides the
 * settings that Record needs.
 */
#include "platform/Reporting.h"

#include "core/Log.h"

#include <utility>

namespace tov::platform
{

void AnalyticsLog::LogEvent(const std::string& name, Value::Map parameters)
{
    if (_isCollecting)
        _log.Append(Value::Map{{"event", name}, {"parameters", std::move(parameters)}});
}

void AnalyticsLog::SetUserProperty(const std::string& name, const std::string& value)
{
    if (_isCollecting)
        _log.Append(Value::Map{{"property", name}, {"value", value}});
}

void AttributionLog::Start(AttributionSettings settings)
{
    // The settings must be in place first, or Record would queue these entries again.
    _settings = std::move(settings);
    Record(Value::Map{{"started", true}});
    // The queue is emptied as it is taken, so another Start does not repeat it. These entries get
    // their time from the log now, not from when they were sent.
    for (Value& entry : std::exchange(_waiting, {}))
        Record(std::move(entry));
}

void AttributionLog::Send(const AttributionEvent& event)
{
    Value entry = Value::Map{{"token", event.token}};
    // Currency and transaction go only with a revenue; a revenue of zero still counts as one.
    if (event.revenue)
    {
        entry.Set("revenue", *event.revenue);
        entry.Set("currency", event.currency);
        entry.Set("transactionId", event.transactionId);
    }
    Record(std::move(entry));
}

void AttributionLog::Send(const AdRevenue& revenue)
{
    Record(Value::Map{{"source", revenue.source},
                      {"revenue", revenue.revenue},
                      {"currency", revenue.currency},
                      {"network", revenue.network},
                      {"unit", revenue.unit}});
}

void AttributionLog::Record(Value entry)
{
    if (!_settings)
    {
        _waiting.push_back(std::move(entry));
        return;
    }
    entry.Set("environment", _settings->isProduction ? "production" : "sandbox");
    if (_settings->isVerbose)
        log::Info("Attribution: {}", entry.ToJson());
    _log.Append(std::move(entry));
}

void CrashLog::SetUserId(const std::string& userId)
{
    _log.Append(Value::Map{{"userId", userId}});
}

} // namespace tov::platform
