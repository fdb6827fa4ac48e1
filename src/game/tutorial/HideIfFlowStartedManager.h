#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class HideIfFlowStartedManager : public Component
{
public:
    static inline Event<> OnFlowStart;
};
} // namespace tov
