#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tov
{
// The device's time, from any thread. Tests stop it and step it by hand.
class Clock
{
public:
    static std::int64_t UnixMillis();
    static std::int64_t UnixSeconds() { return UnixMillis() / 1000; }
    // Seconds from an arbitrary start; never goes back.
    static double Steady();

    // From now on the clock stands at that moment and moves only by Advance.
    static void Freeze(std::int64_t unixMillis);
    static void Advance(double seconds);
    static void Unfreeze();
    static bool IsFrozen();
};

// A moment on the calendar, in UTC or in the device's time zone.
struct Date
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static Date Utc(std::int64_t unixMillis);
    static Date Local(std::int64_t unixMillis);
    // "2027-03-10" or "10/03/2027", then perhaps a space or a "T" and "18:30" or "18:30:00".
    static std::optional<Date> Parse(const std::string& text);
    // "10/03/2027 18:30:00".
    std::string ToDayFirstText() const;
    // Unix milliseconds. Fields out of range carry over, so "day + 1" is always tomorrow.
    std::int64_t AsUtc() const;
    std::int64_t AsLocal() const;
    // Whether the calendar has such a day and time.
    bool IsValid() const { return Utc(AsUtc()) == *this; }
    Date Midnight() const { return {year, month, day}; }
    auto operator<=>(const Date&) const = default;
};
} // namespace tov
