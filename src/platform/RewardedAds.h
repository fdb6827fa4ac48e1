#pragma once

#include "core/Event.h"

#include <optional>
#include <string>

namespace tov::platform
{

struct AdInfo
{
    std::optional<double> revenue; // In euros. The house clip reports a token cent.
    std::string network;
    std::string unit;
    std::string placement;
};

// Rewarded video. It keeps the time and decides the reward; the game draws the clip between Started and Closed.
class RewardedAds
{
public:
    explicit RewardedAds(float clipSeconds) : _clipSeconds(clipSeconds) {}

    void Initialize(std::string appKey) { _appKey = std::move(appKey); }
    // True once initialised, while no video is showing.
    bool IsAvailable() const { return _appKey && !IsShowing(); }
    bool IsShowing() const { return _secondsLeft.has_value(); }
    // Raises Started, or Failed when no video is available or nothing listens to Started.
    void Show();
    // The countdown stands still while the application is paused.
    void SetPaused(bool isPaused) { _isPaused = isPaused; }

    float ClipSeconds() const { return _clipSeconds; }
    float SecondsLeft() const { return _secondsLeft.value_or(0); }
    // For the close button: ends the video early, without its reward.
    void Close();
    // For the screen to call when it cannot play the clip.
    void Fail(const std::string& reason);

    void Step(float seconds);

    Event<> Started;
    Event<const AdInfo&> Rewarded; // The countdown ran out. Closed follows at once.
    Event<const std::string&> Failed;
    Event<bool> Closed; // Once for every Started, with whether the reward was earned.

private:
    float _clipSeconds;
    std::optional<std::string> _appKey;
    std::optional<float> _secondsLeft;
    bool _isPaused = false;
};

} // namespace tov::platform
