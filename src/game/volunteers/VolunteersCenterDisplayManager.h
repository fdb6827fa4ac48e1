/*
 * Keeps the reference to the center panel reachable through a singleton, without further logic.
 */
#pragma once

#include "game/app/Singleton.h"

namespace tov
{
class VolunteersCenterPanel;

// ENTRY POINT
class VolunteersCenterDisplayManager : public Singleton<VolunteersCenterDisplayManager>
{
public:
    Ref<VolunteersCenterPanel> _volunteerCenterPanel;
};
} // namespace tov
