#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Impact_SpawnedListDisplay : public Singleton<Impact_SpawnedListDisplay>
{
public:
    Task<> Initialize() { co_return; }
    void NextCollectable(int /*offset*/) {}
};
} // namespace tov
