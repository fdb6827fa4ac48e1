/*
 * Runs a button with a ticket price, whose look depends on its lock and on the player's tickets.
 * Initialize sets price, text and callback, SetLockStatus then applies the lock, and both end in
 * Paint, which picks the colour. Initialize has to come first, since it makes the button pressable
 * without looking at the lock, and SetLockStatus reads the affordability it works out.
 */
#include "game/hub/selection/UIButtonWithTicketCost.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/player/PlayerManager.h"

namespace tov
{
void UIButtonWithTicketCost::Initialize(std::string text, int ticketCost, OnButtonClicked clickCallback)
{
    // A pulse from an earlier setup repeats forever, so it is stopped and the scale restored;
    // otherwise the icon could stay enlarged once the price is affordable.
    tween::Kill(*_ticketIcon);
    _ticketIcon->SetScale(1);
    // Without a PlayerManager any price counts as affordable.
    _playerHaveEnoughtTicket = !PlayerManager::Exists() || PlayerManager::Instance()->Tickets() >= ticketCost;
    if (!_playerHaveEnoughtTicket)
        tween::Scale(*_ticketIcon, 1.2f, 0.3f).Forever(Loop::BackAndForth);
    SetInteractable(_playerHaveEnoughtTicket);
    _buttonText->SetText(std::move(text));
    _costText->SetText(std::to_string(ticketCost));
    _callback = std::move(clickCallback);
    Paint();
}

void UIButtonWithTicketCost::SetLockStatus(bool locked, bool keepButtonClickable)
{
    _locked = locked;
    _lockIcon->SetActive(locked);
    _ticketIcon->SetActive(!locked);
    // keepButtonClickable overrides both conditions: a locked or unaffordable button then still
    // takes presses, although Paint keeps it grey.
    SetInteractable(keepButtonClickable || (!locked && _playerHaveEnoughtTicket));
    Paint();
}

void UIButtonWithTicketCost::OnClick()
{
    // Disabled before the callback and not after it, so that a callback which sets the button up
    // again leaves it enabled.
    SetInteractable(false);
    // A copy, since the callback may set the button up again.
    if (const OnButtonClicked callback = _callback)
        callback();
}

void UIButtonWithTicketCost::SetTone(kit::Tone tone)
{
    _tone = tone;
    Paint();
}

void UIButtonWithTicketCost::Paint()
{
    kit::ButtonLook::Of(*_button).SetTone(_locked || !_playerHaveEnoughtTicket ? kit::Tone::Grey : _tone);
}

kit::Node<UIButtonWithTicketCost> AddTicketButton(const kit::Box& parent, std::string name, kit::Tone tone)
{
    const auto face = parent.Button(std::move(name), {}, tone);
    auto& button = face.Add<UIButtonWithTicketCost>();
    button._button = face.OnClick(button, &UIButtonWithTicketCost::OnClick);
    button._buttonText = kit::ButtonLook::Of(*face)._caption;

    const auto light = face.Picture("Light", "ui/sparkle").CenterOn(Align::BottomLeft, {26, 26}, {30, 30});
    light.Add<Animator>().Add("Twinkle", Clip::Looping(1.8f).Breathe("", Vec3(0.45f)).Spin("", {0, 0, 90}));
    button._buttonLight = light;

    const auto ticket = face.Picture("Ticket", "ui/ticket").CenterOn(Align::TopRight, {-34, -2}, {78, 78});
    // The price is a child of the ticket, so it pulses with it and disappears with it when
    // SetLockStatus shows the lock.
    button._costText = ticket.Label("Cost", kit::Style::Caption).CenterOn(Align::Left, {-6, 0}, {44, 56});
    button._ticketIcon = ticket;
    button._lockIcon = face.Picture("Lock", "ui/lock").CenterOn(Align::TopRight, {-28, -6}, {64, 64}).Hidden();
    // Comes after _button is assigned, because Paint dereferences it.
    button.SetTone(tone);
    return {button, face.Root(), face.Content()};
}
} // namespace tov
