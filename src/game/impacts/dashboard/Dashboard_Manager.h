#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Dashboard_Manager : public Singleton<Dashboard_Manager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
