#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class LumoVolunteersManager : public Singleton<LumoVolunteersManager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
