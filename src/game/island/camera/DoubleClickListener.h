#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Notices two quick presses on its object's collider, while the player is free to look round the island.
class DoubleClickListener : public Component
{
public:
    float _delayDoubleClick = 0.5f;
    Event<> OnDoubleClick;

private:
    void OnCreate() override;
    void HandlePress();

    // The first press of a pair.
    std::optional<double> _lastTimeClicked;
};
} // namespace tov
