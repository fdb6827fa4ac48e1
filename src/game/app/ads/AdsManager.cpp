/*
 * Passes requests for a rewarded video to the platform's ad service and turns its signals into a
 * single yes or no for the caller. AdsManager owns the wrapper and must be initialized before a
 * video is asked for. The wrapper holds one callback at a time, and Answer uses it up.
 */
#include "game/app/ads/AdsManager.h"

#include "game/app/BuildSettings.h"
#include "game/app/ads/AttributionManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
platform::RewardedAds& Ads()
{
    return platform::Platform::Get().Ads();
}
} // namespace

AdsRewardedVideo::AdsRewardedVideo()
{
    Ads().Rewarded.Add(*this, &AdsRewardedVideo::OnRewarded);
    Ads().Failed.Add(*this, &AdsRewardedVideo::OnFailed);
    Ads().Closed.Add(*this, [this](bool isEarned) {
        log::Info("Rewarded video closed");
        // Only an early close is answered here; an earned one is answered by OnRewarded.
        if (!isEarned)
            Answer(false);
    });
}

void AdsRewardedVideo::ShowRewardedVideo(std::function<void(bool)> callback)
{
    _callback = std::move(callback);
    if (Ads().IsAvailable())
        Ads().Show();
    else
        log::Info("Rewarded video is not ready at the moment! Please try again later!");
}

void AdsRewardedVideo::OnRewarded(const platform::AdInfo& info)
{
    log::Info("Rewarded video earned on {}", info.placement);
    Answer(true);
    // A video without a reported revenue is tracked with 0.
    AttributionManager::Instance()->TrackEvent(AttributionEvents::RV_watched, false, info.revenue.value_or(0));
    AttributionManager::Instance()->TrackRevenue(info, "RV");
}

void AdsRewardedVideo::OnFailed(const std::string& reason)
{
    log::Info("Rewarded video failed: {}", reason);
    log::Warning("The ad did not loaded due to an error.");
    Answer(false);
}

void AdsRewardedVideo::Answer(bool isEarned)
{
    // Emptied before the call, so a failure followed by a close answers once, and a callback that
    // asks for another video keeps its new callback.
    if (const auto callback = std::exchange(_callback, nullptr))
        Guard([&] { callback(isEarned); });
}

Task<> AdsManager::Initialize()
{
    if (!Instance())
        BecomeInstance();
    // Created before the service starts, so its handlers are in place for the first signals.
    RewardedVideoInstance = std::make_unique<AdsRewardedVideo>();
    Ads().Initialize(build::Target == build::System::Android ? build::AndroidAdKey : build::IosAdKey);
    co_return;
}

void AdsManager::OnPause(bool paused)
{
    Ads().SetPaused(paused);
}
} // namespace tov
