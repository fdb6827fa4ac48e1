#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Global_Manager;

// The portal on the island, which opens its panel.
class Global_Portail : public Component
{
public:
    void ClicOnIcon();
};

// Gives the portal's item its behaviour.
void RegisterPortal();
Global_Manager& AddPortalPanel(Object& scene);
} // namespace tov
