#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class TutorialBuildHandController : public Component
{
public:
    void AutoComplete() {}
};
} // namespace tov
