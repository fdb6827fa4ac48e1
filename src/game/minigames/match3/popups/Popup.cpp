/*
 * Opens, lists and closes popups, and gives them shared parts such as the frame, delayed clicks
 * and the ticket count. BaseScene::Open instantiates a template, links the popup to the scene and
 * adds it to _currentPopups; Close takes it out again. That list decides which popup closes next
 * and whether the game is paused.
 */
#include "game/minigames/match3/popups/Popup.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/match3/GameScene.h"
#include "game/player/Wallet.h"

namespace tov::match3
{
namespace
{
constexpr float ClickDelay = 0.1f;
constexpr float ClickBlockSeconds = 0.5f;
constexpr float CloseSeconds = 0.5f;

// Follows the tickets, which can be earned in the shop while a popup stays open.
class TicketCount : public Component
{
public:
    Ref<Label> _label;

private:
    void OnUpdate() override { _label->SetText(text::GroupDigits(wallet::Held(GainType::TICKET))); }
};
} // namespace

kit::PopupFrame Popup::AddFrame(std::string titleId, kit::Tone tone)
{
    const kit::PopupFrame frame =
        kit::Dialog(GetObject(), "Canvas", std::move(titleId), {.tone = tone, .width = 880, .order = Order});
    // The canvas is what Open activates and Close fades; the panel is what ShrinkAway scales.
    _canvas = frame.canvas;
    _panel = frame;
    return frame;
}

void Popup::OnClick(const kit::Node<Button>& button, std::function<void()> action)
{
    // The time is kept in the closure, so a press blocks its own button and no other. Pressed at
    // 10.0, the action is due at 10.1 and further presses are dropped until 10.5.
    button.OnClick(*this, [this, action, blockedUntil = 0.0]() mutable {
        if (Time::Now() < blockedUntil)
            return;
        blockedUntil = Time::Now() + ClickBlockSeconds;
        After(ClickDelay, action);
    });
}

void Popup::AddWallet(kit::Box parent)
{
    const kit::Box row = parent.Row("Wallet", 16).Aligned(Align::Center);
    row.Label("Title", kit::Style::Note, "dido_dur_aduziv_your_tickets").Fit();
    row.Add<TicketCount>()._label = row.Amount("Tickets", "ui/ticket");
}

Label& Popup::AddPriceTag(kit::Box button)
{
    const auto tag = button.Card("Price").CenterOn(Align::TopRight, {-50, -4}, {170, 90});
    return *tag.Amount("Tickets", "ui/ticket", kit::Style::Number, 64).Pin(Align::Center);
}

GameScene& Popup::Scene() const
{
    return *_parentScene.As<GameScene>();
}

void Popup::ShrinkAway()
{
    // LevelGoalsPopup shrinks before it calls Close, which shrinks again, so the earlier tween has
    // to go first.
    tween::Kill(*_panel);
    tween::Scale(*_panel, 0, 0.25f).SetEase(Ease::InBack);
}

void Popup::Close()
{
    // Leaving the list doubles as the test for being open: a second call erases nothing and
    // returns, so OnClose runs once.
    if (std::erase(_parentScene->_currentPopups, Ref<Popup>(this)) == 0)
        return;
    CancelCalls();
    OnClose();
    ShrinkAway();
    Group& group = Group::Of(*_canvas);
    // Rays pass at once, though the fade takes 0.25 seconds and the object lasts for 0.5.
    group._blocksRays = false;
    tween::Fade(group, 0, 0.25f);
    GetObject().Destroy(CloseSeconds);
}

Popup& BaseScene::Open(std::string_view path)
{
    // "Popups/ExitGamePopup" gives "ExitGamePopup". Without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    const std::string name(path.substr(path.rfind('/') + 1));
    auto& popup = Instantiate<Popup>(Templates::Get().Find(path), GetObject(), name);
    // Must precede OnOpen, which may call Scene(). The canvas is activated last, when OnOpen has
    // filled in the texts.
    popup._parentScene = this;
    _currentPopups.push_back(popup);
    popup.OnOpen();
    popup._canvas->SetActive(true);
    return popup;
}

void BaseScene::CloseCurrentPopup()
{
    if (HasPopup())
        _currentPopups.back()->Close();
}

bool BaseScene::HasPausingPopup() const
{
    return std::ranges::any_of(_currentPopups, [](const Ref<Popup>& popup) { return popup->PausesGame(); });
}
} // namespace tov::match3
