#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Missions_Tracker : public Current<Missions_Tracker>
{
public:
    static void AddTrackerToQueue(const std::string& /*trackerId*/, int /*count*/) {}
};
} // namespace tov
