#pragma once

#include "game/app/Singleton.h"
#include "game/impacts/buildings/Impact.h"

namespace tov
{
// ENTRY POINT
class Impacts_Manager : public Singleton<Impacts_Manager>
{
public:
    Task<> Initialize() { co_return; }
    Task<> RemoveImpact(Ref<Impact>) { co_return; }

    bool IsLevelingUp() const { return isLevelingUp; }

    bool isLevelingUp = false;
    bool IsImpactUILocked() const { return false; }

    Event<> OnImpactAction;
    Event<> _onPanelClosed;
    std::map<Impact::ImpactTypeEnum, int> PlayerRealImpact;
};
} // namespace tov
