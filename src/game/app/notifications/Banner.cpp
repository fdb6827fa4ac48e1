#include "game/app/notifications/Banner.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/SettlingPage.h"
#include "engine/ui/Ui.h"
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
// How far apart, in screen pixels, the places are that the card tries over a popup that fills the screen.
constexpr float PlaceStep = 6;

// The words in sight, in screen pixels, but for those of the card itself: the labels that no other screen hides.
std::vector<Box2> ShownWords(const Object& card)
{
    std::vector<Box2> words;
    for (const Label* label : World::Get().FindAll<Label>())
    {
        const Object& object = label->GetObject();
        const Canvas* canvas = label->GetRect().GetCanvas();
        if (!label->IsLive() || label->Text().empty() || !object.IsActiveInTree() || !canvas || !canvas->IsShown() ||
            canvas->Mode() == CanvasMode::World || object.IsUnder(card) || Group::OpacityOf(object) < 0.5f)
            continue;
        // Where the letters are, which may stand out of a label's own rectangle.
        const Rect& rect = label->GetRect();
        const TextBlock::Arrangement& arranged = label->Block().Arrange(rect.Size());
        if (arranged.lines.empty())
            continue;
        const Box2 room = rect.LocalBox();
        const Box2 screen = rect.ScreenBox();
        const Vec2 scale = screen.Size() / glm::max(room.Size(), Vec2(1e-6f));
        const Box2 box{screen.min + arranged.bounds.min * scale, screen.min + arranged.bounds.max * scale};
        const Object* top = Ui::Get().Pick(box.Center());
        // A label is hidden by what another screen draws over it, such as the shade of a popup.
        const Rect* above = top ? top->Get<Rect>() : nullptr;
        if (!above || !above->GetCanvas() || &above->GetCanvas()->Root() == &canvas->Root())
            words.push_back(box);
    }
    return words;
}

bool OverlapsAny(const Box2& box, const std::vector<Box2>& others)
{
    return std::ranges::any_of(others, [&](const Box2& other) { return box.Overlaps(other); });
}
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
        box = top;
    // Over a popup that leaves no room, the card rests on the highest stretch of it that holds no words. A card still
    // in sight takes no part in the search, so as not to hide the words that it lies over.
    Canvas& notices = _place->GetCanvas()->Root();
    const bool wasPickable = std::exchange(notices._pickable, false);
    const std::vector<Box2> words = ShownWords(_slide->GetObject());
    notices._pickable = wasPickable;
    _overPopup = false;
    if (OverlapsAny(box, words))
    {
        for (Box2 slot = top; slot.min.y >= 0; slot = {slot.min - Vec2(0, PlaceStep), slot.max - Vec2(0, PlaceStep)})
        {
            if (!OverlapsAny(slot, words))
            {
                box = slot;
                _overPopup = true;
                break;
            }
        }
    }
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
    Object& card = _slide->GetObject();
    // Over a popup the card keeps its place on it, centred as popups are, whatever the window's size.
    if (!_leaving && _overPopup)
    {
        const Rect& parent = Rect::Of(*card.Parent());
        Rect::Of(card).Pin(Align::Center, Rect::Of(card).BoxIn(*card.Parent()).Center() - parent.LocalBox().Center());
    }
    if (_leaving)
        Rect::Of(card).Pin(Align::Top, {0, HiddenY});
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
    SettlingPage::OpensByItself(card.Root());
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
