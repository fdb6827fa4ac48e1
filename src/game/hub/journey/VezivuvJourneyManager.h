#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class VezivuvJourneyManager : public Singleton<VezivuvJourneyManager>
{
public:
    Task<> CheckJourney() { co_return; }
};
} // namespace tov
