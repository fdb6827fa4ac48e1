/*
 * Repaints and moves widgets when their control changes or when they are shown. ButtonLook and
 * PressScale subscribe to the Control on their own object as they attach, so that Control has to
 * be there first. The tweens run in real time, so they still play while game time is slowed or
 * stopped.
 */
#include "game/kit/Looks.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tov::kit
{
void ButtonLook::OnAttach()
{
    Control& control = GetObject().Require<Control>();
    control.InteractableChanged.Add(*this, &ButtonLook::Paint);
    control.PressedChanged.Add(*this, &ButtonLook::Sink);
}

void ButtonLook::SetTone(Tone tone)
{
    _tone = tone;
    Paint();
}

void ButtonLook::Paint()
{
    const bool available = GetObject().Require<Control>().IsInteractable();
    // _tone is left as it is while the button is grey, so a tone set meanwhile shows once the
    // button is interactable again.
    const Tone tone = available ? _tone : Tone::Grey;
    const Shades shades = ShadesOf(tone);
    const bool isPale = tone == Tone::Cream || tone == Tone::White;
    _face->_color = shades.face;
    _lip->_color = shades.lip;
    _shine->SetEnabled(!isPale);
    if (_icon)
        _icon->_grey = available ? 0 : 1;
    if (_caption)
        _caption->SetColor(isPale ? palette::Wood : palette::White)
            .SetOutline(isPale ? 0 : 6, Lerp(shades.lip, palette::Ink, 0.35f));
}

void ButtonLook::Sink(bool pressed)
{
    // The two vertical insets add up to LipHeight either way, so the face moves without changing
    // its height: 0 and 12 at rest, 9 and 3 when pressed.
    const float depth = pressed ? LipHeight - 3 : 0;
    _face->GetRect().Stretch({0, depth, 0, LipHeight - depth});
}

void PressScale::OnAttach()
{
    GetObject().Require<Control>().PressedChanged.Add(*this, [this](bool pressed) {
        tween::Kill(*_target);
        tween::Scale(*_target, pressed ? 0.93f : 1.f, 0.08f).InRealTime();
    });
}

void TabLook::SetChosen(bool chosen)
{
    _pill->_color = chosen ? palette::Blue : palette::Parchment;
    _caption->SetColor(chosen ? palette::White : palette::Wood);
}

void FadeIn::OnEnable()
{
    Group& group = Group::Of(GetObject());
    tween::Kill(group);
    tween::Fade(group, 1, 0.2f).From(0.f).InRealTime();
}

void PopIn::OnEnable()
{
    tween::Kill(GetObject());
    tween::Scale(GetObject(), 1, 0.25f).From(0.7f).SetEase(Ease::OutBack).InRealTime();
}
} // namespace tov::kit
