#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class DealersManager : public Singleton<DealersManager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
