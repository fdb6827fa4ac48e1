/*
 * Plays a rewarded clip as a countdown and reports its course through events. Show starts it, Step
 * runs it down to the reward, and Close or Fail ends it early without one.
 */
#include "platform/RewardedAds.h"

#include <algorithm>

namespace tov::platform
{

void RewardedAds::Show()
{
    // A clip that nobody listens for fails at once.
    if (!IsAvailable() || !Started.HasListeners())
    {
        Failed.Raise("no video is available");
        return;
    }
    _secondsLeft = _clipSeconds;
    Started.Raise();
}

void RewardedAds::Close()
{
    if (!IsShowing())
        return;
    _secondsLeft.reset();
    Closed.Raise(false);
}

void RewardedAds::Fail(const std::string& reason)
{
    if (!IsShowing())
        return;
    // Listeners get Closed with false before they get Failed.
    Close();
    Failed.Raise(reason);
}

void RewardedAds::Step(float seconds)
{
    if (!IsShowing() || _isPaused)
        return;
    // A stall, such as a machine waking from sleep, is not time spent watching.
    constexpr float LongestFrame = 0.5f;
    *_secondsLeft -= std::min(seconds, LongestFrame);
    // With the cap, one step of 8 seconds takes only 0.5 off the clip.
    if (*_secondsLeft > 0)
        return;
    Rewarded.Raise({.revenue = 0.01, .network = "house", .unit = "rewarded_video", .placement = "default"});
    _secondsLeft.reset();
    Closed.Raise(true);
}

} // namespace tov::platform
