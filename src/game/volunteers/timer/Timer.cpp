/*
 * Works out a countdown from the server clock and turns seconds into text. Initialize arms it, and
 * each check recomputes the time left from the start stamp, so nothing drifts between checks. The
 * check that finds the time up raises OnTimerEnd and then disarms the timer, unless a listener
 * armed it again meanwhile.
 */
#include "game/volunteers/timer/Timer.h"

#include "game/app/data/ClockManager.h"
#include "game/services/TranslationManager.h"

#include <cmath>
#include <fmt/format.h>

namespace tov
{
void Timer::Initialize(std::int64_t startTimeStamp, std::int64_t endTimeStamp, double totalSeconds)
{
    _startTimeStamp = startTimeStamp;
    _endTimeStamp = endTimeStamp;
    _totalTimeSpan = totalSeconds;
    _remainingTime = totalSeconds;
    _isTimerEnded = false;
    _isTimerRunning = true;
    _isOnTimerEndedInvoked = false;
    ++_arming;
}

void Timer::StopTimer()
{
    _isTimerEnded = false;
    _isTimerRunning = false;
    _isOnTimerEndedInvoked = false;
    OnTimerEnd.Clear();
}

double Timer::GetRemaingTimeAndCheckIfEnded()
{
    const std::int64_t now = ClockManager::GetUnixTimeWithServerOffset();
    // Milliseconds become seconds here: with a length of 90 and a start 30,500 ms ago, 59.5 are
    // left.
    _remainingTime = _totalTimeSpan - static_cast<double>(now - _startTimeStamp) / 1000;
    if (_remainingTime > 0)
        return _remainingTime;
    // Set before the event, so listeners already see the timer as ended.
    _isTimerEnded = true;
    // One stopped by its owner never ends by itself.
    if (_isTimerRunning && !_isOnTimerEndedInvoked)
    {
        _isOnTimerEndedInvoked = true;
        const int arming = _arming;
        OnTimerEnd.Raise();
        // A listener may have started it again.
        if (arming == _arming)
        {
            // StopTimer() clears the invoked flag and the listeners, so the flag has to be set
            // again after it.
            StopTimer();
            _isOnTimerEndedInvoked = true;
            _remainingTime = 0;
        }
    }
    return _remainingTime;
}

std::string Timer::TimerText(double remainingSeconds, bool isEnded)
{
    // The units are the player's language's, as the dealers' waits write them.
    if (isEnded)
        return Translate("p_timer_seconds", std::lround(remainingSeconds));
    // Exactly 1800 seconds still reads as minutes; 3900 make 65 minutes, hence "01h05".
    if (remainingSeconds > 30 * 60)
    {
        // Whole hours, however many days they make.
        const auto minutes = static_cast<std::int64_t>(remainingSeconds / 60);
        return fmt::format("{:02}h{:02}", minutes / 60, minutes % 60);
    }
    const auto totalMinutes = static_cast<float>(remainingSeconds / 60);
    if (const int minutes = static_cast<int>(std::floor(totalMinutes)); minutes >= 1)
        return Translate(totalMinutes < 2 ? "p_timer_minute" : "p_timer_minutes", minutes);
    // Rounded up, so 0.2 seconds still shows 1 rather than 0.
    return Translate("p_timer_seconds", static_cast<std::int64_t>(std::ceil(remainingSeconds)));
}

std::string Timer::DurationText(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    std::string text;
    if (hours != 0)
        text += fmt::format("{:02}h", hours);
    // Minutes appear under any hour, even when zero: 3605 gives "01h00m05s".
    if (minutes != 0 || hours != 0)
        text += fmt::format("{:02}m", minutes);
    return text + fmt::format("{:02}s", seconds % 60);
}
} // namespace tov
