#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Zones_Manager : public Singleton<Zones_Manager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
