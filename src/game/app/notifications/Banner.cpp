#include "game/app/notifications/Banner.h"

#include "engine/animation/Tweens.h"
#include "game/app/text/TranslationManager.h"
#include "game/kit/Kit.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr float HiddenY = 240;
constexpr float ShownY = -30;
} // namespace

void Banner::OnCreate()
{
    platform::Platform& device = platform::Platform::Get();
    device.Notifications().BannerRequested.Add(*this, [this](const platform::Notification& notification) {
        Show(notification.title, notification.body, 6);
        _notification = notification;
    });
    device.Share().Copied.Add(
        *this, [this] { Show(Translate("p_share_copied_title"), Translate("p_share_copied_text"), 2.5f); });
}

void Banner::Show(std::string title, std::string body, float seconds)
{
    _notification.reset();
    _title->SetText(std::move(title));
    _body->SetText(std::move(body));
    _card->SetActive(true);
    _slide.Kill();
    _slide = tween::Sequence(*this)
                 .Then(tween::MoveAnchored(*_card, Axis::Y, ShownY, 0.35f).SetEase(Ease::OutBack))
                 .Wait(seconds)
                 .Then(tween::MoveAnchored(*_card, Axis::Y, HiddenY, 0.25f))
                 .InRealTime()
                 .OnComplete([this] { _card->SetActive(false); });
}

void Banner::Tap()
{
    _slide.Complete();
    if (auto notification = std::exchange(_notification, {}))
        platform::Platform::Get().Notifications().Open(std::move(*notification));
}

void AddBanner(Object& root)
{
    auto& banner = root.Add<Banner>();
    const auto card = kit::Screen(root, "Notices", kit::order::System + 1)
                          .Hotspot("Banner")
                          .Pin(Align::Top, {0, HiddenY}, {1000, 210});
    card.Hidden().OnClick(banner, &Banner::Tap).Card("Card");
    card.Icon("Icon", "app/big_logo", 140).Pin(Align::Left, {32, 4});
    banner._card = card;
    banner._title = card.Label("Title", kit::Style::Heading).Dock(Edge::Top, 66, {200, 18, 30, 0}).Aligned(Align::Left);
    banner._body = card.Label("Body", kit::Style::Note).Stretch({200, 84, 30, 20}).Aligned(Align::TopLeft);
}
} // namespace tov
