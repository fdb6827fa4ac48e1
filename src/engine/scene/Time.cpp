#include "engine/scene/Time.h"

#include <algorithm>

namespace tov
{
void Time::Reset()
{
    _delta = _realDelta = 0;
    _now = _realNow = _fixedNow = 0;
    _scale = 1;
    _frame = 0;
}

void Time::BeginFrame(double realSeconds)
{
    // After a stall, motion carries on from where it was instead of jumping.
    constexpr double LongestFrame = 1.0 / 3;
    const double scaled = std::min(realSeconds, LongestFrame) * _scale;
    _delta = static_cast<float>(scaled);
    _realDelta = static_cast<float>(realSeconds);
    _now += scaled;
    _realNow += realSeconds;
    ++_frame;
}

bool Time::NextFixedStep()
{
    _inFixedStep = _fixedNow + FixedStep <= _now;
    if (_inFixedStep)
        _fixedNow += FixedStep;
    return _inFixedStep;
}
} // namespace tov
