#pragma once

#include "game/minigames/match3/rules/GameConfiguration.h"
#include "game/minigames/match3/rules/Level.h"

// The game's files under content/levels. One that is missing or bad throws an error that names it.
namespace tov::match3
{
GameConfiguration LoadConfiguration();
// A difficulty is "Normal", "Hard" or "VeryHard", and its levels count from 1.
int CountLevels(std::string_view difficulty);
// An index beyond either end gives the level at that end: a Challenge plays whichever the last Solo of any game left.
Level LoadLevel(std::string_view difficulty, int index);
// In the order they are played.
std::vector<Level> LoadAllLevels();
} // namespace tov::match3
