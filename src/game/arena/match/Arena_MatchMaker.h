#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Arena_MatchMaker : public Singleton<Arena_MatchMaker>
{
public:
    bool OfflineGame() const { return true; }
};
} // namespace tov
