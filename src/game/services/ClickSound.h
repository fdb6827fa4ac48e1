#pragma once

#include "engine/ui/Pointer.h"

namespace tov
{
// Base of the components that give the widget on their object its sound. With a list of random ids one registers
// nothing, and PlayRandomSound is for the scene to bind.
class ClickSound : public Component
{
public:
    void PlayClickSound();
    void PlayRandomSound();

    std::string _clickSoundId = "GeneralUITap";
    std::vector<std::string> _randomSoundId;

protected:
    // What a widget's event is bound to: it sounds unless the component was switched off.
    void OnWidgetUsed();
};

// Sounds the click of a button. A 3D button on the same object calls Sound itself.
class ButtonClickSound : public ClickSound
{
public:
    void Sound() { OnWidgetUsed(); }

private:
    void OnCreate() override;
};

class DropDownClickSound : public ClickSound
{
    void OnCreate() override;
};

// Sounds when the field gets the focus.
class InputFieldClickSound : public ClickSound
{
    void OnCreate() override;
};

class ToggleClickSound : public ClickSound
{
    void OnCreate() override;
};

// Sounds a click anywhere on its object.
class OnPointerClickSound : public ClickSound, public PointerHandler
{
public:
    Event<> OnPointerClickEvent;

private:
    void OnCreate() override { OnPointerClickEvent.Add(*this, &OnPointerClickSound::OnWidgetUsed); }
    void OnClick(const PointerEvent&) override { OnPointerClickEvent.Raise(); }
};
} // namespace tov
