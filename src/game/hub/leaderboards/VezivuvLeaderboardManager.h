#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class VezivuvLeaderboardManager : public Singleton<VezivuvLeaderboardManager>
{
public:
    Task<int> SetScoreAndGetPlayerRank(float /*score*/, std::string /*gameId*/) { co_return -1; }
};
} // namespace tov
