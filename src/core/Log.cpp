#include "core/Log.h"

#include "core/Clock.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tov::log
{
namespace
{
std::mutex mutex;
Sink redirection;
} // namespace

void Write(Level level, std::string_view line)
{
    const std::scoped_lock lock(mutex);
    if (redirection)
        return redirection(level, line);
    const Date now = Date::Local(Clock::UnixMillis());
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fputs(fmt::format("{:02}:{:02}:{:02} {}{}\n", now.hour, now.minute, now.second, prefix, line).c_str(), stderr);
}

Sink Redirect(Sink sink)
{
    const std::scoped_lock lock(mutex);
    return std::exchange(redirection, std::move(sink));
}
} // namespace tov::log
