/*
 * Tells wall-clock and steady time, either from the system or from a frozen pair of counters that
 * moves only when told to, and converts between Unix milliseconds and calendar dates. Split and
 * Join do the calendar work for both UTC and local time; the C function passed in decides which.
 */
#include "core/Clock.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace tov
{
namespace
{
std::atomic<bool> frozen = false;
// Kept in microseconds so that small steps add up: three advances of 0.0004 s make 1200, which
// reads as 1 ms.
std::atomic<std::int64_t> frozenUnixMicros = 0;
std::atomic<std::int64_t> frozenSteadyMicros = 0;

template <class SystemClock>
std::int64_t MicrosOf()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(SystemClock::now().time_since_epoch()).count();
}

// std::tm counts years from 1900 and months from 0.
Date FromParts(const std::tm& parts)
{
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

Date Split(std::int64_t unixMillis, std::tm* (*convert)(const std::time_t*, std::tm*))
{
    // Rounds down, also before 1970: -1 ms belongs to second -1, where plain division would give
    // 0.
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(unixMillis)).count();
    std::tm parts{};
    convert(&seconds, &parts);
    return FromParts(parts);
}

std::int64_t Join(const Date& date, std::time_t (*convert)(std::tm*))
{
    std::tm parts{};
    parts.tm_year = date.year - 1900;
    parts.tm_mon = date.month - 1;
    parts.tm_mday = date.day;
    parts.tm_hour = date.hour;
    parts.tm_min = date.minute;
    parts.tm_sec = date.second;
    // Lets mktime work out whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    // Dates hold whole seconds, so a round trip through one loses the milliseconds.
    return static_cast<std::int64_t>(convert(&parts)) * 1000;
}
} // namespace

std::int64_t Clock::UnixMillis()
{
    return (frozen ? frozenUnixMicros.load() : MicrosOf<std::chrono::system_clock>()) / 1000;
}

double Clock::Steady()
{
    return static_cast<double>(frozen ? frozenSteadyMicros.load() : MicrosOf<std::chrono::steady_clock>()) / 1e6;
}

void Clock::Freeze(std::int64_t unixMillis)
{
    frozenUnixMicros = unixMillis * 1000;
    // Steady time restarts at 0 only on going from running to frozen. Freezing again sets the wall
    // clock and leaves steady time where it was.
    if (!frozen.exchange(true))
        frozenSteadyMicros = 0;
}

// Moves both clocks together. While not frozen this has no visible effect, and the next Freeze
// overwrites both counters.
void Clock::Advance(double seconds)
{
    const std::int64_t micros = std::llround(seconds * 1e6);
    frozenUnixMicros += micros;
    frozenSteadyMicros += micros;
}

void Clock::Unfreeze()
{
    frozen = false;
}

bool Clock::IsFrozen()
{
    return frozen;
}

Date Date::Utc(std::int64_t unixMillis)
{
    return Split(unixMillis, gmtime_r);
}

Date Date::Local(std::int64_t unixMillis)
{
    return Split(unixMillis, localtime_r);
}

std::optional<Date> Date::Parse(const std::string& text)
{
    // Tries each day format with each time format. In the slashed one the day comes first:
    // 05/03/2024 is 5 March.
    for (const std::string day : {"%Y-%m-%d", "%d/%m/%Y"})
    {
        for (const char* time : {"", " %H:%M", " %H:%M:%S", "T%H:%M", "T%H:%M:%S", "T%H:%M:%SZ"})
        {
            std::tm parts{};
            // strptime stops where its format ends, so the text must be used up too; otherwise
            // "2024-03-05 10:30" would match the bare day and lose its time. The Z is matched as a
            // plain letter: the caller chooses the zone with AsUtc or AsLocal.
            const char* end = strptime(text.c_str(), (day + time).c_str(), &parts);
            const Date date = FromParts(parts);
            if (end && *end == '\0' && date.IsValid())
                return date;
        }
    }
    return std::nullopt;
}

std::string Date::ToDayFirstText() const
{
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", day, month, year, hour, minute, second);
}

std::int64_t Date::AsUtc() const
{
    return Join(*this, timegm);
}

std::int64_t Date::AsLocal() const
{
    return Join(*this, std::mktime);
}
} // namespace tov
