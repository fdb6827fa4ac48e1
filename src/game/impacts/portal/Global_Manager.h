#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Global_Manager : public Singleton<Global_Manager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
