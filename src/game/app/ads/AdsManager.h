#pragma once

#include "game/services/Singleton.h"

namespace tov
{
namespace platform
{
struct AdInfo;
}

// How every feature shows a rewarded video.
class AdsRewardedVideo : public Tracked
{
public:
    AdsRewardedVideo();

    // Calls back once: true when the video was watched to its end, false when it failed or was closed early. With no
    // video ready it does not call back. Tie the callback to its owner with Bind<bool>.
    void ShowRewardedVideo(std::function<void(bool)> callback);

private:
    void OnRewarded(const platform::AdInfo& info);
    void OnFailed(const std::string& reason);
    void Answer(bool isEarned);

    std::function<void(bool)> _callback;
};

// Starts the rewarded-video service, and tells it when the game is paused.
class AdsManager : public Current<AdsManager>
{
public:
    Task<> Initialize();

    std::unique_ptr<AdsRewardedVideo> RewardedVideoInstance;

private:
    void OnPause(bool paused) override;
};

// Short for the instance's wrapper, with a callback that is a method of `owner` or lapses with it.
template <class Owner, class Callback>
void ShowRewardedVideo(Owner& owner, Callback callback)
{
    AdsManager::Instance()->RewardedVideoInstance->ShowRewardedVideo(Bind<bool>(owner, std::move(callback)));
}
} // namespace tov
