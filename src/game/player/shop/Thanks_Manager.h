#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Group;
class Label;

// Thanks the player for a video watched in the shop.
class Shop_Thanks : public Component
{
public:
    void HandleAds();

    Ref<Object> _thanksPanel;
    Ref<Label> _thanksText;

private:
    void OnEnable() override;
};

// A thank-you toast on the island, which comes after two seconds and fades after four more.
class Thanks_Manager : public Current<Thanks_Manager>
{
public:
    using Current::BecomeInstance;

    void RequestMerciToast(std::string textId);
    void HandleAds();
    void RequestStopMerciToast();

    Ref<Group> _panel;
    Ref<Label> _merciText;

private:
    Routine Toast(std::string textId);

    bool _isRunning = false;
};

Thanks_Manager& AddThanksToast(Object& scene);
} // namespace tov
