/*
 * Hands each event and its parameters to the platform's analytics log, unchanged.
 */
#include "game/services/Analytics.h"

#include "platform/Platform.h"

namespace tov
{
void LogAnalytics(const std::string& event, Value::Map parameters)
{
    platform::Platform::Get().Analytics().LogEvent(event, std::move(parameters));
}
} // namespace tov
