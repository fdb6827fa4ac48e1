/*
 * Keeps a copy of the server's time and moves it forward with the fixed update. Initialize waits
 * for a first successful fetch before it lets the clock run. Losing focus stops the clock, and
 * regaining it starts the fetching again, so time spent in the background comes from the server
 * and is not counted here. One flag, _shouldFetchingData, ties the fetch loop, the ticking and
 * WhenRunning together.
 */
#include "game/app/data/ClockManager.h"

#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
Task<> ClockManager::Initialize()
{
    co_await StartTryFetchingTimeStamp();
    // The clock is already the server's, so the offset is only of interest to whoever reads the log.
    _offsetListener =
        Backend().GetDatabase().At(backend::Database::ClockOffsetPath).OnValue(*this, [](const Snapshot& offset) {
            log::Info("Offset: {}", offset.GetValue().AsInt64());
        });
    AppManager::Instance()->AuthManager()->OnInstantBeforeSignOut.Add(*this, [this] { _offsetListener.Remove(); });
    _isInitialize = true;
}

Task<std::int64_t> ClockManager::GetServerUnixTime()
{
    // With no player key nothing is exchanged, and the 0 makes the fetch loop try again a second
    // later.
    if (PlayerManager::playerKeyId().empty())
        co_return 0;
    // Settled hands back a failure as a result without a value, so it becomes 0 here instead of
    // ending the retry loop.
    const auto time = co_await ServerTimeUtilities::GetUnixTime().Settled();
    co_return std::max<std::int64_t>(time.value.value_or(0), 0);
}

Wait ClockManager::WhenRunning() const
{
    return Until([clock = Ref(this)] { return !clock->_shouldFetchingData; });
}

Task<bool> ClockManager::TryFetchServerTimeStamp()
{
    const std::int64_t time = co_await GetServerUnixTime();
    if (time != 0)
        _localTimeStampMillisecondsUnix = time;
    co_return time != 0;
}

Task<> ClockManager::StartTryFetchingTimeStamp()
{
    while (!IsDestroyed() && !co_await TryFetchServerTimeStamp())
        co_await Delay(1000);
    _shouldFetchingData = false;
}

void ClockManager::OnFixedUpdate()
{
    if (!_isInitialize || _shouldFetchingData)
        return;
    _tempDeltaTime += Time::FixedStep;
    // The whole sum is moved over, not just one second: 1.2 seconds add 1200 ms, so no fraction is
    // lost.
    if (_tempDeltaTime >= 1)
        *_localTimeStampMillisecondsUnix += std::llround(std::exchange(_tempDeltaTime, 0) * 1000);
}

void ClockManager::OnFocus(bool focused)
{
    if (focused)
    {
        StartTryFetchingTimeStamp();
        return;
    }
    _shouldFetchingData = true;
    _tempDeltaTime = 0;
}

Task<std::int64_t> ServerTimeUtilities::GetUnixTime()
{
    const backend::Reference date = CloudDatabase::Child(DatabaseNode::Player, "/CurrentDate");
    // The server fills in its own time on writing, so the value has to be read back afterwards.
    co_await CloudDatabase::SetValueAsync(date, backend::ServerTimestamp());
    co_return (co_await CloudDatabase::GetValueAsync(date)).GetValue().AsInt64();
}

Date ServerTimeUtilities::UnixTimeToDateTime(std::int64_t milliseconds)
{
    return Date::Local(milliseconds);
}

std::int64_t ServerTimeUtilities::GetUnixTimeLocal()
{
    return Clock::UnixSeconds();
}

bool ServerTimeUtilities::IsNewUser(const backend::User& user)
{
    return static_cast<std::int32_t>(user.lastSignInAt) / 10 == static_cast<std::int32_t>(user.createdAt) / 10;
}
} // namespace tov
