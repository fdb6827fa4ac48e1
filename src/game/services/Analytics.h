#pragma once

#include "core/Value.h"

namespace tov
{
// The parameter names that the analytics events share.
namespace AnalyticsParameters
{
inline constexpr const char* Type = "qvy_type";
inline constexpr const char* Mode = "qvy_mode";
inline constexpr const char* From = "qvy_from";
inline constexpr const char* Level = "qvy_level";
inline constexpr const char* Value = "qvy_value";
inline constexpr const char* Step = "qvy_step";
inline constexpr const char* Action = "qvy_action";
inline constexpr const char* DataBase = "qvy_data_base";
} // namespace AnalyticsParameters

// `LogAnalytics("ShopOpened", {{AnalyticsParameters::Type, "seeds"}});`
void LogAnalytics(const std::string& event, Value::Map parameters = {});
} // namespace tov
