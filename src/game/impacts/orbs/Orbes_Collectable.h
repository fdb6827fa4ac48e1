#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class WorldText;

// The orb carrier on the island, who shows how many orbs the player has. Its icon and tap area go in build mode.
class Orbes_Collectable : public Component
{
public:
    void Populate(int count);
    void ClicOnMe();

    Ref<WorldText> _counter;
    Ref<Object> _orb;
    // Raised to make room for the orb.
    Ref<Object> _panel;

private:
    void OnEnable() override { ToggleRegistration(); }
    void OnDisable() override { ToggleRegistration(); }
    void ToggleRegistration();
};

// Gives the carrier's item its behaviour.
void RegisterOrbCarrier();
} // namespace tov
