#pragma once

#include "core/Value.h"
#include "game/minigames/match3/rules/Tile.h"

namespace tov::match3
{
BOOST_DEFINE_ENUM_CLASS(TileScoreType, NormalCandy, SpecialCandy, SpecialBlock, Collectable)

// The scores, and what a continue or a purchase gives.
struct GameConfiguration
{
    // Throws a ValueError for a bad record.
    static GameConfiguration Read(const Value& json);

    int GetTileScore(Tile tile) const;
    int GetElementScore(ElementType element) const;

    int numExtraMoves = 0;
    int numExtraTime = 0;
    int defaultTileScore = 0;
    // The first of the file's overrides for each.
    std::map<TileScoreType, int> tileScores;
    std::map<ElementType, int> elementScores;
    std::map<BoosterType, int> ingameBoosterAmount{
        {BoosterType::Lollipop, 1}, {BoosterType::Bomb, 1}, {BoosterType::Switch, 1}, {BoosterType::ColorBomb, 1}};
};
} // namespace tov::match3
