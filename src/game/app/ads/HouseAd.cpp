/*
 * Shows a clip with a countdown while the platform's rewarded-ad service runs an ad. The service
 * is in charge: its Started event opens the screen and its Closed event hides it. The close button
 * merely asks the service to close, and a video that fails is reported back to it.
 */
#include "game/app/ads/HouseAd.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/video/VideoPlayer.h"
#include "game/kit/Kit.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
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

void HouseAd::OnCreate()
{
    Ads().Started.Add(*this, &HouseAd::Open);
    Ads().Closed.Add(*this, &HouseAd::Close);
    _video->Ready.Add(*this, [this] { _picture->SetSprite(_video->Frame()); });
    _video->Failed.Add(*this, [](const std::string& reason) { Ads().Fail(reason); });
}

void HouseAd::Open()
{
    _screen->SetActive(true);
    // Clears the frame of an earlier showing, which would otherwise stay in sight until the video
    // raises Ready.
    _picture->SetSprite(nullptr);
    _video->_volume = Audio_Manager::Instance()->SoundEffectsVolume();
    _video->Prepare("video/house_ad");
    _video->Play();
    Audio_Manager::Instance()->SetMusicMuted(true);
}

void HouseAd::Close()
{
    _screen->SetActive(false);
    Audio_Manager::Instance()->SetMusicMuted(false);
}

void HouseAd::OnUpdate()
{
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time has run out.
    if (Ads().IsShowing())
        _countdown->SetText(Translate("p_ad_countdown", std::ceil(Ads().SecondsLeft())));
}

void AddHouseAd(Object& root)
{
    auto& ad = root.Add<HouseAd>();
    const auto screen = kit::Screen(root, "HouseAd", kit::order::System).Hidden();
    screen.Shape("Backdrop", palette::Night).Stretch(-200);
    ad._screen = screen;
    ad._video = screen.Add<VideoPlayer>();
    ad._picture = screen.Picture("Clip", {}, ImageFit::Cover);
    ad._countdown =
        screen.Pill("Countdown").Pin(Align::TopLeft, {36, -46}, {560, 92}).Label("Text", kit::Style::Caption);
    screen.CloseButton().Pin(Align::TopRight, {-36, -36}).OnClick(ad, [] { Ads().Close(); });
}
} // namespace tov
