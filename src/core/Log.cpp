/*
 * Sends each line either to the redirection or to the terminal and the kept file, with one mutex
 * over the state they share. While a redirection is set, neither the terminal nor the file gets
 * anything.
 */
#include "core/Log.h"

#include "core/Clock.h"
#include "core/LogFile.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace tov::log
{
namespace
{
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::mutex mutex;
Sink redirection;
Level terminalLevel = Level::Info;
std::unique_ptr<std::FILE, FileCloser> kept;
} // namespace

void Write(Level level, std::string_view line)
{
    // Held while the sink runs too, so a sink must not log or call Redirect.
    const std::scoped_lock lock(mutex);
    if (redirection)
        return redirection(level, line);
    const Date now = Date::Local(Clock::UnixMillis());
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    const std::string formatted =
        fmt::format("{:02}:{:02}:{:02} {}{}\n", now.hour, now.minute, now.second, prefix, line);
    if (level >= terminalLevel)
        std::fputs(formatted.c_str(), stderr);
    if (kept)
    {
        std::fputs(formatted.c_str(), kept.get());
        // Flushed per line, so the file is up to date even if the process dies.
        std::fflush(kept.get());
    }
}

Sink Redirect(Sink sink)
{
    const std::scoped_lock lock(mutex);
    return std::exchange(redirection, std::move(sink));
}

void ShowOnTerminal(Level least)
{
    const std::scoped_lock lock(mutex);
    terminalLevel = least;
}

bool ReachesTerminal(Level level)
{
    const std::scoped_lock lock(mutex);
    return !redirection && level >= terminalLevel;
}

bool KeepIn(const std::filesystem::path& file)
{
    std::unique_lock lock(mutex);
    kept.reset();
    if (file.empty())
        return true;
    std::error_code ignored;
    std::filesystem::path previous = file;
    // "game.log" becomes "game.previous.log".
    previous.replace_extension(".previous" + file.extension().string());
    // Fails without effect on the first run, when there is no file to move.
    std::filesystem::rename(file, previous, ignored);
    kept.reset(std::fopen(file.c_str(), "we"));
    if (kept)
        return true;
    // Warning takes the same mutex, which is not recursive.
    lock.unlock();
    Warning("The log cannot be kept in {}", file.string());
    return false;
}
} // namespace tov::log
