#pragma once

#include "engine/scene/Component.h"

namespace tov
{
// Marks a blurred background, so that the counters know to come to the front.
class UIBlurPanel : public Component
{
public:
    static bool InUse() { return _activePanels > 0; }

private:
    void OnEnable() override { ++_activePanels; }
    void OnDisable() override { --_activePanels; }

    static inline int _activePanels = 0;
};
} // namespace tov
