/*
 * Thanks the player in two ways: a dialog that opens on ShopPopup::OnAdsSuccess, and a toast that
 * shows for a while and fades. _isRunning marks a toast from its start to its end.
 */
#include "game/player/shop/Thanks_Manager.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "game/kit/Kit.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
constexpr const char* ThanksAdsText = "p_merci_shop_01_a";
}

void Shop_Thanks::OnEnable()
{
    ListenWhileEnabled(ShopPopup::OnAdsSuccess, &Shop_Thanks::HandleAds);
}

void Shop_Thanks::HandleAds()
{
    _thanksPanel->SetActive(true);
    SetTranslatedText(*_thanksText, ThanksAdsText);
}

void Thanks_Manager::RequestMerciToast(std::string textId)
{
    // A request made while a toast is running is dropped, not queued.
    if (!_isRunning)
        Start(Toast(std::move(textId)));
}

void Thanks_Manager::HandleAds()
{
    Start(Toast(ThanksAdsText));
}

void Thanks_Manager::RequestStopMerciToast()
{
    // A stopped routine never reaches its last lines, so the fade, the panel and the flag are
    // reset here. A flag left true would block later requests.
    StopRoutines();
    tween::Kill(*_panel);
    _panel->GetObject().SetActive(false);
    _isRunning = false;
}

Routine Thanks_Manager::Toast(std::string textId)
{
    _isRunning = true;
    co_await Seconds(2);
    SetTranslatedText(*_merciText, textId);
    _panel->GetObject().SetActive(true);
    // The text stays for 4 seconds and fades over 1, so the toast ends about 7 seconds after its
    // start.
    co_await tween::Fade(*_panel, 0, 1).From(1.f).SetDelay(4).SetEase(Ease::Linear);
    _panel->GetObject().SetActive(false);
    _isRunning = false;
}

Thanks_Manager& AddThanksToast(Object& scene)
{
    const auto screen = kit::Screen(scene, "ThanksToast", kit::order::Dialog);
    const kit::Box card =
        screen.Card("Card").Pin(Align::Bottom, {0, 320}, {900, 170}).AsRow(24, {36, 16, 36, 24}).Hidden();
    card.Icon("Heart", "ui/heart", 100);
    auto& toast = screen.Add<Thanks_Manager>();
    toast._panel = card.GetGroup();
    toast._merciText = card.Label("Text", kit::Style::Body).Flexible();
    return toast;
}
} // namespace tov
