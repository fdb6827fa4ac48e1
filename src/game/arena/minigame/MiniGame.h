#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class MiniGame : public Component
{
public:
    static void PauseGame() {}
    static void ResumeGame() {}
};
} // namespace tov
