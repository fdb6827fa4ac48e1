#pragma once

#include "game/kit/Kit.h"

namespace tov
{
// The island's ways into the minigame hub.
class Island_Utilities : public Component
{
public:
    void RequestGameMapOpening();
};

void AddPlayButton(kit::Box place);
// Makes a tap on the game totem open the hub as well.
void RegisterGameTotem();
} // namespace tov
