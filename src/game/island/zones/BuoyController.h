#pragma once

#include "engine/scene/Template.h"
#include "game/player/effects/PanelAnimations.h"

namespace tov
{
// The buoy of a zone. It floats while its zone is the next to buy, and the player's level is high enough to care.
class BuoyController : public AnimatorGeneric
{
public:
    void AppearZoneAnimation();
    // For good.
    void HideZoneAnimation();
    bool AllowedToShow() const;
    void LevelChanged() { GetObject().SetActive(AllowedToShow()); }

    Template _particuleSplashWater;
    // The sign above the buoy, which build mode hides with the island's other icons.
    Ref<Object> _sign;
    float DelayBeforeParticuleDisappear = 1;
    float DelayBeforeParticuleAppear = 1;
    int _appearAtLevel = 7;

private:
    void OnCreate() override;
    void Splash();

    bool _isUnlockable = false;
};

// Makes a buoy open its zone's panel when tapped, except in the tutorial.
class Zones_Balise : public Component
{
public:
    void ClicOnBalise();
};
} // namespace tov
