/*
 * Pays one ticket whenever enough minutes have passed since the last gain, measured on a clock
 * taken from the server. Initialize and Resume fetch that time and restart the loop, which then
 * advances the clock by itself. The last gain is stored in the database in milliseconds but cached
 * and compared in whole minutes.
 */
#include "game/player/tickets/TicketGeneration_Manager.h"

#include "game/app/data/ClockManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
constexpr const char* LastGainPath = "ticketGeneration/lastTimeStamp";
constexpr std::int64_t MillisecondsPerMinute = 60'000;
} // namespace

Task<> TicketGeneration_Manager::Initialize()
{
    if (Instance() && Instance().Get() != this)
        Instance()->GetObject().DestroyNow();
    BecomeInstance();
    _serverDate = co_await ServerTimeUtilities::GetUnixTime();
    // The first check must not meet the time that an earlier run stored.
    co_await SetLastTimeStamp().Settled();
    _loop.Stop();
    _loop = Start(GainLoop());
}

int TicketGeneration_Manager::TicketStackCount() const
{
    return TicketStackCountAt(PlayerLevel());
}

int TicketGeneration_Manager::TicketStackCountAt(int level) const
{
    // With the default settings, level 9 gives 4 early steps and (9 - 5) / 2 = 2 late ones, so 30
    // + 10 * 6 = 90. Level 6 still has the 70 of level 5, and from level 17 the result stays at
    // 130.
    const int earlySteps = std::min(level, _startingAlternateGainLevel) - 1;
    const int lateSteps = std::max(level - _startingAlternateGainLevel, 0) / _ticketGainLevelInterval;
    return std::min(_maxTicketStackCount, _initialMaxTicketCount + _ticketGainWhenLevelUp * (earlySteps + lateSteps));
}

void TicketGeneration_Manager::OnFocus(bool focused)
{
    if (focused && Instance().Get() == this)
        Resume();
}

Task<> TicketGeneration_Manager::Resume()
{
    _loop.Stop();
    _serverDate = co_await ServerTimeUtilities::GetUnixTime();
    // Another Resume may have started its loop during the wait, and two loops would both pay.
    _loop.Stop();
    _loop = Start(GainLoop());
}

Routine TicketGeneration_Manager::GainLoop()
{
    Task<> check = Task<>::Done();
    while (true)
    {
        // A check still waiting for the network holds back the next, which would pay for the same minutes.
        if (check.IsDone())
            check = StartTicketGainLoop(_serverDate / MillisecondsPerMinute);
        co_await Seconds(_gainLoopRate);
        _serverDate += static_cast<std::int64_t>(_gainLoopRate * 1000);
    }
}

Task<> TicketGeneration_Manager::StartTicketGainLoop(std::int64_t nowInMinutes)
{
    const std::int64_t last = co_await GetLastTimeStampInMinutes();
    // Both sides were rounded down to minutes, so a gain at 0:59 counts as five minutes old at
    // 5:00.
    if (static_cast<float>(nowInMinutes - last) >= _waitingTimeToCollectTicket)
        co_await GainTicket();
}

Task<> TicketGeneration_Manager::GainTicket()
{
    // Also at the cap, so that a full stock builds up no reserve.
    co_await SetLastTimeStamp();
    if (wallet::Held(GainType::TICKET) < TicketStackCount())
        co_await wallet::Change(GainType::TICKET, 1);
}

Task<> TicketGeneration_Manager::SetLastTimeStamp()
{
    const std::int64_t now = co_await ServerTimeUtilities::GetUnixTime();
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, LastGainPath, now);
    _lastTimeStamp = now / MillisecondsPerMinute;
}

Task<std::int64_t> TicketGeneration_Manager::GetLastTimeStampInMinutes()
{
    // One read is enough, since each later gain refreshes the cached minute.
    if (_lastTimeStamp == 0)
    {
        const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, LastGainPath);
        _lastTimeStamp = stored.GetValue().AsInt64() / MillisecondsPerMinute;
    }
    co_return _lastTimeStamp;
}
} // namespace tov
