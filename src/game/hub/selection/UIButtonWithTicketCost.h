#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/TextStyle.h"
#include "game/kit/Kit.h"

namespace tov
{
// A button that costs tickets. It shows its price, a lock, or that the player cannot afford it.
class UIButtonWithTicketCost : public Component
{
public:
    using OnButtonClicked = std::function<void()>;

    void Initialize(std::string text, int ticketCost, OnButtonClicked clickCallback);
    void SetLockStatus(bool locked, bool keepButtonClickable);
    // Leaves the button dead until it is set up again, so that a second press cannot pay twice.
    void OnClick();

    // Its colour while it is open and affordable.
    void SetTone(kit::Tone tone);
    void EnableLightButton(bool enabled) { _buttonLight->SetActive(enabled); }
    void SetButtonFont(Font font) { _buttonText->SetFont(font); }
    bool Interactable() const { return _button->IsInteractable(); }
    void SetInteractable(bool interactable) { _button->SetInteractable(interactable); }
    bool Locked() const { return _locked; }
    bool HaveEnoughtTicket() const { return _playerHaveEnoughtTicket; }

    Ref<Button> _button;
    Ref<Label> _buttonText;
    Ref<Label> _costText;
    Ref<Object> _ticketIcon;
    Ref<Object> _lockIcon;
    Ref<Object> _buttonLight;

private:
    void Paint();

    OnButtonClicked _callback;
    kit::Tone _tone = kit::Tone::Green;
    bool _locked = false;
    bool _playerHaveEnoughtTicket = true;
};

kit::Node<UIButtonWithTicketCost> AddTicketButton(const kit::Box& parent, std::string name, kit::Tone tone);
} // namespace tov
