#pragma once

#include "game/Game.h"

namespace tov::bench
{
// A device that opens no web page, in English.
GameOptions DeviceIn(const std::filesystem::path& folder);
// A player past the greetings, signed in on this device with the backend that the game keeps beside its data.
void PrepareReturningPlayer(const std::filesystem::path& folder);
// The island is shown and can be played.
bool IsOnIsland();
} // namespace tov::bench
