#include "game/app/notifications/Banner.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/kit/UICustomPopup.h"
#include "game/player/effects/PanelAnimations.h"
#include "game/services/TranslationManager.h"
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
    device.Addresses().Failed.Add(
        *this, [this] { Show(Translate("p_link_failed_title"), Translate("p_link_failed_text"), 4); });
    device.Share().Copied.Add(
        *this, [this] { Show(Translate("p_share_copied_title"), Translate("p_share_copied_text"), 2.5f); });
}

void Banner::Show(std::string title, std::string body, float seconds)
{
    _notification.reset();
    _title->SetText(std::move(title));
    _body->SetText(std::move(body));
    _leaving = false;
    StopRoutines("leave");
    FindPlace();
    _slide->GetObject().SetActive(true);
    _slide->StartMove(false);
    After(seconds, &Banner::Leave, "leave");
}

void Banner::FindPlace()
{
    _place->Pin(Align::Top, {0, ShownY});
    _place->LayOutNow();
    const Box2 top = _place->ScreenBox();
    Box2 box = top;
    // The panels that stay in sight, and those of the popups that are open.
    std::vector<Box2> panels = KeepClear::ScreenBoxes();
    for (const UICustomPopup* popup : World::Get().FindAll<UICustomPopup>())
    {
        if (popup->IsDisplayed() && popup->_canvasGroup)
            panels.push_back(Rect::Of(popup->_canvasGroup->GetObject()).ScreenBox());
    }
    // Down past each panel that it would cover, as long as it stays on the screen.
    for (bool moved = true; moved && box.min.y >= 0;)
    {
        moved = false;
        for (const Box2& panel : panels)
        {
            if (!box.Overlaps(panel))
                continue;
            const float down = box.max.y - panel.min.y;
            box = {box.min - Vec2(0, down), box.max - Vec2(0, down)};
            moved = true;
        }
    }
    if (box.min.y < 0)
        return;
    _place->Pin(Align::Top, {0, ShownY - (top.max.y - box.max.y) / _place->GetCanvas()->ScaleFactor()});
    _place->LayOutNow();
}

void Banner::Leave()
{
    StopRoutines("leave");
    _leaving = true;
    _slide->StartMove(true);
}

void Banner::OnSlideEnded()
{
    if (std::exchange(_leaving, false))
        _slide->GetObject().SetActive(false);
}

void Banner::Tap()
{
    Leave();
    if (auto notification = std::exchange(_notification, {}))
        platform::Platform::Get().Notifications().Open(std::move(*notification));
}

void AddBanner(Object& root)
{
    auto& banner = root.Add<Banner>();
    const auto screen = kit::Screen(root, "Notices", kit::order::System + 1);
    const auto card = screen.Hotspot("Banner").Pin(Align::Top, {0, HiddenY}, {1000, 210});
    card.Hidden().OnClick(banner, &Banner::Tap).Card("Card");
    card.Icon("Icon", "app/big_logo", 140).Pin(Align::Left, {32, 4});
    // It waits above the screen, and slides down to this place.
    auto& slide = card.Add<MoveFromTo>();
    const auto place = screen.Area("Shown").Pin(Align::Top, {0, ShownY}, {1000, 210});
    slide._targetPos = place.Root();
    banner._place = place.GetRect();
    slide._useTarget = true;
    slide._duration = 0.35f;
    slide._ease = Ease::OutBack;
    slide.OnComplete.Add(banner, &Banner::OnSlideEnded);
    banner._slide = slide;
    banner._title = card.Label("Title", kit::Style::Heading).Dock(Edge::Top, 66, {200, 18, 30, 0}).Aligned(Align::Left);
    banner._body = card.Label("Body", kit::Style::Note).Stretch({200, 84, 30, 20}).Aligned(Align::TopLeft);
}
} // namespace tov
