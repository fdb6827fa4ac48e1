#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "platform/NotificationCenter.h"

namespace tov
{
class Label;
class MoveFromTo;

// Slides down over everything with a notification that can be tapped, or with word that a text was copied.
class Banner : public Component
{
public:
    void Tap();
    // Hides the card once it is back above the screen.
    void OnSlideEnded();

    // On the card, which it moves.
    Ref<MoveFromTo> _slide;
    // Where the card comes to rest: at the top, or lower down when the top holds panels that must stay in sight.
    Ref<Rect> _place;
    Ref<Label> _title;
    Ref<Label> _body;

private:
    void OnCreate() override;
    void Show(std::string title, std::string body, float seconds);
    void Leave();
    void FindPlace();

    std::optional<platform::Notification> _notification;
    bool _leaving = false;
    // Resting over a popup that fills the screen, rather than at the top.
    bool _overPopup = false;
};

void AddBanner(Object& root);
} // namespace tov
