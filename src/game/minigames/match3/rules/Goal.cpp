/*
 * Measures a goal against the state of play and names the picture that stands for it. Both methods
 * visit the goal's variant, whose active type picks the overload that reads the matching count or
 * builds the name.
 */
#include "game/minigames/match3/rules/Goal.h"

#include <algorithm>

namespace tov::match3
{
namespace
{
struct CountOf
{
    int operator()(Goal::Score) const { return state.score; }
    int operator()(CandyColor color) const { return state.collectedCandies[color]; }
    int operator()(ElementType element) const { return state.collectedElements[element]; }
    int operator()(SpecialBlockType block) const { return state.collectedSpecialBlocks[block]; }
    int operator()(CollectableType type) const { return state.collectedCollectables[type]; }
    int operator()(Goal::AllChocolate) const { return state.destroyedAllChocolates ? 1 : 0; }

    const GameState& state;
};

struct PictureOf
{
    std::string operator()(Goal::Score) const { return {}; }
    std::string operator()(ElementType element) const { return EnumName(element); }
    std::string operator()(Goal::AllChocolate) const { return EnumName(SpecialBlockType::Chocolate); }
    // Takes colours, blocks and collectables. An element has its own overload because Tile::Of
    // accepts none.
    std::string operator()(auto type) const { return NameOf(Tile::Of(type)); }
};
} // namespace

int Goal::Missing(const GameState& state) const
{
    // Going past the amount counts as done: 1200 points towards 1000 give max(0, -200) = 0.
    return std::max(0, amount - std::visit(CountOf{state}, subject));
}

std::string Goal::PictureName() const
{
    return std::visit(PictureOf{}, subject);
}
} // namespace tov::match3
