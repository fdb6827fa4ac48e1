#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Makes the colliders at and under its object a button of the island, which vanishes in build mode.
// Without a listener of its own, it calls the impact building that it belongs to.
class Button3D : public Component
{
public:
    Event<> OnClick;

private:
    void OnCreate() override;
    void OnEnable() override;

    void HandleClick();
    void HandleBuildModeOn();
    void HandleBuildModeOff();
    void SetUsable(bool isUsable);

    std::vector<Ref<Object>> _activatedChildObjet;
};

// Whether a tap on the world is for the things on the island: not through the interface, while building, or while the
// player steers the avatar.
bool IsIslandClickable();
} // namespace tov
