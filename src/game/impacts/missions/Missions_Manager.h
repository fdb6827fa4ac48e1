#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Missions_Manager : public Singleton<Missions_Manager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
