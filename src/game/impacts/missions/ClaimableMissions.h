#pragma once

#include "game/impacts/missions/Missions_Manager.h"

namespace tov
{
// Tells a badge how many missions wait to be claimed.
class ClaimableMissions : public Component
{
public:
    Event<int> Changed;

private:
    void OnUpdate() override
    {
        const Ref<Missions_Manager> missions = Missions_Manager::Instance();
        const int count = missions ? missions->Creator()->CountClaimable() : 0;
        if (std::exchange(_count, count) != count)
            Changed.Raise(count);
    }

    int _count = 0;
};
} // namespace tov
