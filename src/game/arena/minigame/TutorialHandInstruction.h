#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Image;
class Label;

// The hand with which a minigame points at something. It is destroyed with what it points at, so test Instance.
class TutorialHandInstruction : public Current<TutorialHandInstruction>
{
public:
    // Hops on the parent's origin, `delay` seconds a hop, with or without a "Tap!".
    void Display(Object& parent, float delay, float jumpPower, bool shouldDisplayText);
    // Stands still, with the text of that id.
    void Display(Object& parent, const std::string& text, float delay, float jumpPower);
    void Hide();

    Ref<Image> _handImage;
    Ref<Label> _text;
    Ref<Object> _textHolder;

private:
    void OnCreate() override;
    void OnDisable() override;
    void MoveUnder(Object& parent);

    Ref<Object> _home;
};

void AddPointingHand(Object& canvas);
} // namespace tov
