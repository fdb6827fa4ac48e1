#pragma once

#include "backend/client/Auth.h"
#include "backend/client/Reference.h"
#include "core/Clock.h"
#include "core/PerRun.h"
#include "game/services/Singleton.h"

namespace tov
{
// The time that timed features trust: Unix milliseconds, seeded by the server and advanced here a second at a time.
class ClockManager : public Singleton<ClockManager>
{
public:
    // Ends once the server's time is known, however many tries that takes.
    Task<> Initialize();

    static std::int64_t GetUnixTimeWithServerOffset() { return _localTimeStampMillisecondsUnix; }
    static Date UnixTimeToUTCDateTime(std::int64_t milliseconds) { return Date::Utc(milliseconds); }
    // One exchange with the server; 0 when it fails.
    static Task<std::int64_t> GetServerUnixTime();

    // After a pause the clock is behind until the server has answered again.
    Wait WhenRunning() const;

    Task<bool> TryFetchServerTimeStamp();
    Task<> StartTryFetchingTimeStamp();

private:
    void OnFixedUpdate() override;
    void OnFocus(bool focused) override;

    static inline PerRun<std::int64_t> _localTimeStampMillisecondsUnix;
    double _tempDeltaTime = 0;
    bool _isInitialize = false;
    // The clock stands still while a fetch is due.
    bool _shouldFetchingData = true;
    backend::Listener _offsetListener;
};

namespace ServerTimeUtilities
{
// One exchange with the server, which fails if its write or its read does.
Task<std::int64_t> GetUnixTime();
// In the device's time zone.
Date UnixTimeToDateTime(std::int64_t milliseconds);
// The device's own time, in seconds.
std::int64_t GetUnixTimeLocal();
// Whether this sign-in is the one that created the account.
bool IsNewUser(const backend::User& user);
} // namespace ServerTimeUtilities
} // namespace tov
