#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class VezivuvManager : public Singleton<VezivuvManager>
{
public:
    Task<> FetchSoloLevels() { co_return; }
};
} // namespace tov
