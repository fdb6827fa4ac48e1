#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Objectives_Manager : public Singleton<Objectives_Manager>
{
public:
    Task<> Initialize() { co_return; }
};
} // namespace tov
