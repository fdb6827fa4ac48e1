#pragma once

#include "core/Value.h"
#include "game/minigames/match3/rules/Goal.h"

namespace tov::match3
{
BOOST_DEFINE_ENUM_CLASS(LimitType, Moves, Time)

// What a cell starts with.
struct LevelTile
{
    bool operator==(const LevelTile&) const = default;

    Tile tile;
    ElementType elementType = ElementType::None;
    // A candy whose colour is drawn when the board is laid out.
    bool isRandom = false;
    bool isHole = false;
};

// A level as its file gives it. docs/match3.md describes the format.
struct Level
{
    // Throws a ValueError for anything that is not a whole, playable record.
    static Level Read(const Value& json);

    bool Offers(BoosterType booster) const;

    int id = 0;
    int width = 0;
    int height = 0;
    // Row by row from the top.
    std::vector<LevelTile> tiles;
    LimitType limitType = LimitType::Moves;
    // In moves or seconds.
    int limit = 0;
    std::vector<Goal> goals;
    std::vector<CandyColor> availableColors;
    // A refilled cell drops a pending collectable this many times in a hundred, and once more.
    int collectableChance = 0;
    std::map<BoosterType, bool> availableBoosters;
};

// The cells of a row in shorthand, such as "? ?h R- . M".
std::vector<LevelTile> ReadRow(std::string_view row);
} // namespace tov::match3
