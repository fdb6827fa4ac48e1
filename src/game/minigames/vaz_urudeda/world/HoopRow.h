#pragma once

namespace tov::flyer
{
class MiniGames_VazUrudedaManager;

// Draws the hoops and hearts of the game's current level, which must have no fault, ahead of the bee.
void GenerateLevelHoops(MiniGames_VazUrudedaManager& game);
} // namespace tov::flyer
