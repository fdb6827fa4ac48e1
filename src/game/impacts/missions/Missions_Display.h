#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Missions_Display : public Singleton<Missions_Display>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
