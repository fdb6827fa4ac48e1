#pragma once

#include "game/minigames/match3/rules/Tile.h"

#include <array>
#include <variant>

namespace tov::match3
{
// A count for each value of a small enumeration.
template <class Enum>
class Tally
{
public:
    int& operator[](Enum key) { return _counts[static_cast<std::size_t>(key)]; }
    int operator[](Enum key) const { return _counts[static_cast<std::size_t>(key)]; }

private:
    std::array<int, boost::mp11::mp_size<boost::describe::describe_enumerators<Enum>>::value> _counts{};
};

// What the player has scored and gathered in this level.
struct GameState
{
    int score = 0;
    Tally<CandyColor> collectedCandies;
    Tally<ElementType> collectedElements;
    Tally<SpecialBlockType> collectedSpecialBlocks;
    Tally<CollectableType> collectedCollectables;
    bool destroyedAllChocolates = false;
};

// One of the things that a level asks for: an amount of its subject.
struct Goal
{
    struct Score
    {
    };
    // Its amount is 1, or 0 if the level gives it as completed.
    struct AllChocolate
    {
    };

    template <class Subject>
    bool Is() const
    {
        return std::holds_alternative<Subject>(subject);
    }
    int Missing(const GameState& state) const;
    bool IsComplete(const GameState& state) const { return Missing(state) == 0; }
    // The name of the tile or element that stands for it; empty for a score.
    std::string PictureName() const;

    std::variant<Score, CandyColor, ElementType, SpecialBlockType, CollectableType, AllChocolate> subject;
    int amount = 0;
};
} // namespace tov::match3
