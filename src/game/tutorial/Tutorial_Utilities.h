#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Tutorial_Utilities
{
public:
    static Task<> InitiliazePostStart() { co_return; }
};
} // namespace tov
