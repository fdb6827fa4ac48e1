#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "platform/NotificationCenter.h"

namespace tov
{
class Label;

// Slides down over everything with a notification that can be tapped, or with word that a text was copied.
class Banner : public Component
{
public:
    void Tap();

    Ref<Object> _card;
    Ref<Label> _title;
    Ref<Label> _body;

private:
    void OnCreate() override;
    void Show(std::string title, std::string body, float seconds);

    std::optional<platform::Notification> _notification;
    Tween _slide;
};

void AddBanner(Object& root);
} // namespace tov
