#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

// Console lines, from any thread.
namespace tov::log
{
enum class Level
{
    Info,
    Warning,
    Error
};
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view line);
// Sends the lines to `sink` instead of the console (an empty one goes back to it) and returns the previous sink.
Sink Redirect(Sink sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}
} // namespace tov::log
