#pragma once

#include "core/Event.h"

#include <cstdint>
#include <string>

namespace tov
{
// A countdown in server time. It works the remaining time out whenever asked, and raises its end once, at the first
// check after the time is up; then it stops and forgets its listeners, so an owner that starts it again listens again.
class Timer : public Tracked
{
public:
    // Timestamps are Unix milliseconds of the server's clock; the length is in seconds.
    void Initialize(std::int64_t startTimeStamp, std::int64_t endTimeStamp, double totalSeconds);
    // Disarms it, dropping its listeners.
    void StopTimer();
    // Seconds left, negative once over; the first check with no time left raises OnTimerEnd and yields zero.
    double GetRemaingTimeAndCheckIfEnded();
    double GetRemainingTime() const { return _remainingTime; }

    bool IsTimerEnded() const { return _isTimerEnded; }
    bool IsTimerRunning() const { return _isTimerRunning; }
    double TotalTimeSpan() const { return _totalTimeSpan; }
    std::int64_t EndTimeStamp() const { return _endTimeStamp; }

    // What a countdown shows, in the player's language: "46s", "1min", "2min", then hours and minutes past half an hour
    // ("01h05", "25h00").
    std::string GetTimerText(double remainingSeconds) const { return TimerText(remainingSeconds, _isTimerEnded); }
    static std::string TimerText(double remainingSeconds, bool isEnded);
    // How long a task lasts: "45s", "01m30s", "25h00m00s".
    static std::string DurationText(int seconds);

    Event<> OnTimerEnd;

private:
    std::int64_t _startTimeStamp = 0;
    // Kept for the owner: the remaining time comes from the start and the length.
    std::int64_t _endTimeStamp = 0;
    bool _isTimerEnded = false;
    bool _isTimerRunning = false;
    double _totalTimeSpan = 0;
    double _remainingTime = 0;
    bool _isOnTimerEndedInvoked = false;
    // Counts the starts, so that an end does not stop a start made by its own listeners.
    int _arming = 0;
};
} // namespace tov
