#pragma once

#include "engine/ui/controls/Control.h"
#include "game/kit/Theme.h"

namespace tov
{
class Image;
class Label;
} // namespace tov

// The components that make the kit's widgets look and move as they do.
namespace tov::kit
{
// A button's colours and caption. It sinks when pressed, and greys while it is not interactable.
class ButtonLook : public Component
{
public:
    static constexpr float LipHeight = 12;

    static ButtonLook& Of(const Control& button) { return button.GetObject().Require<ButtonLook>(); }

    void SetTone(Tone tone);

    Ref<Image> _face;
    Ref<Image> _lip;
    Ref<Image> _shine;
    // These two may be missing.
    Ref<Label> _caption;
    Ref<Image> _icon;

private:
    void OnAttach() override;
    void OnEnable() override { Paint(); }
    void Paint();
    void Sink(bool pressed);

    Tone _tone = Tone::Green;
};

// Shrinks a control without a lip a little while it is pressed.
class PressScale : public Component
{
public:
    explicit PressScale(Object& target) : _target(target) {}

private:
    void OnAttach() override;

    Ref<Object> _target;
};

// Colours a tab by whether it is the chosen one.
class TabLook : public Component
{
public:
    static TabLook& Of(const Control& tab) { return tab.GetObject().Require<TabLook>(); }

    void SetChosen(bool chosen);

    Ref<Image> _pill;
    Ref<Label> _caption;
};

// Fades its object in each time it is shown.
class FadeIn : public Component
{
private:
    void OnEnable() override;
};

// Grows its object in with an overshoot each time it is shown.
class PopIn : public Component
{
private:
    void OnEnable() override;
};
} // namespace tov::kit
