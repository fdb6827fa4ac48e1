#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class VolunteerPopUp;
class VolunteersCenterPanel;

// How the island's centers, the panel's rows and cards, and the reward pages reach the center panel and its popup.
class VolunteersCenterDisplayManager : public Singleton<VolunteersCenterDisplayManager>
{
public:
    Ref<VolunteersCenterPanel> VolunteerCenterPanel() const { return _volunteerCenterPanel; }
    Ref<tov::VolunteerPopUp> VolunteerPopUp() const { return volunteerPopUp; }

    Ref<VolunteersCenterPanel> _volunteerCenterPanel;
    Ref<tov::VolunteerPopUp> volunteerPopUp;
};
} // namespace tov
