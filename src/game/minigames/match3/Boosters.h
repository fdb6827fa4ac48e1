#pragma once

#include "engine/render/Sprite.h"
#include "game/minigames/match3/rules/Tile.h"

// How the boosters are shown, and the stock of each that is kept on the device.
namespace tov::match3::boosters
{
// The id of its name. With "_description" or "_instructions" after it, those of its other texts.
std::string TextId(BoosterType booster);
SpritePtr Picture(BoosterType booster);

int Stock(BoosterType booster);
void AddToStock(BoosterType booster, int amount);
} // namespace tov::match3::boosters
