#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class VolunteersCenterController : public Component
{
public:
    Task<> RemoveVolunteerCenterController() { co_return; }
};
} // namespace tov
