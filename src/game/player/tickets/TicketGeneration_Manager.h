#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// Gives a ticket every few minutes of play, up to a cap that grows with the level. It is idle until initialised, which
// the start-up does not do.
class TicketGeneration_Manager : public Current<TicketGeneration_Manager>
{
public:
    // Time spent with the game closed earns nothing.
    Task<> Initialize();

    // The cap at the player's level, and at any.
    int TicketStackCount() const;
    int TicketStackCountAt(int level) const;

    int _initialMaxTicketCount = 30;
    int _maxTicketStackCount = 130;
    // In minutes.
    float _waitingTimeToCollectTicket = 5;
    // The cap grows by this much at each level up to the alternate one, and then only once in an interval.
    int _ticketGainWhenLevelUp = 10;
    int _startingAlternateGainLevel = 5;
    int _ticketGainLevelInterval = 2;
    // Seconds between two checks.
    float _gainLoopRate = 15;

private:
    void OnFocus(bool focused) override;
    Task<> Resume();
    Routine GainLoop();
    Task<> StartTicketGainLoop(std::int64_t nowInMinutes);
    Task<> GainTicket();
    Task<> SetLastTimeStamp();
    Task<std::int64_t> GetLastTimeStampInMinutes();

    // The last gain, in minutes since the epoch; 0 until it is known.
    std::int64_t _lastTimeStamp = 0;
    // Unix milliseconds, asked of the server at the start and after a pause, and advanced by the loop in between.
    std::int64_t _serverDate = 0;
    RoutineHandle _loop;
};
} // namespace tov
