#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class OrbsPopupManager : public Singleton<OrbsPopupManager>
{
public:
    Task<> Initialize() { co_return; }
    static Task<> AddOneOrbToBDD(std::string /*orbId*/, std::string /*biotopeId*/, std::string /*source*/)
    {
        co_return;
    }
};
} // namespace tov
