#pragma once

#include "game/minigames/match3/rules/GameConfiguration.h"
#include "game/minigames/match3/rules/Level.h"
#include "game/minigames/match3/rules/Match.h"

namespace tov::match3
{
// Something that happened on the board, for whoever shows it.
struct BoardEvent
{
    enum class Kind
    {
        // A tile takes the cell, in the place of any that lay there.
        Spawned,
        // It moves down from `from` or, if dropped, comes from there, above the board.
        Fell,
        Dropped,
        // It leaves: by an explosion, as a block beside a match, or at the bottom.
        Exploded,
        Broken,
        Collected,
        // The cell loses one layer of `element`.
        ElementHit,
        // Effects that change nothing. A stripe or a ray spreads from `from`.
        HorizontalStripe,
        VerticalStripe,
        Blast,
        ColorBurst,
        ColorRay,
    };

    Kind kind;
    Cell cell;
    Tile tile = {};
    Cell from = {};
    ElementType element = ElementType::None;
};

enum class ComplimentType
{
    Good,
    Super,
    Yummy
};

// What one round of matches came to.
struct MatchStep
{
    bool hadExplosive = false;
    std::optional<ComplimentType> compliment;
};

// The rules of a level in play, with no clock and no picture. Each step takes effect at once and leaves its events to
// be taken; the caller decides when the next one comes. A copy plays on by itself. The level and the configuration must
// outlive it.
class Board
{
public:
    Board(const Level& level, const GameConfiguration& config, std::uint64_t seed);

    const Grid& GetGrid() const { return _grid; }
    const GameState& State() const { return _state; }
    bool AreGoalsComplete() const;
    // The rounds of matches that have followed the player's own.
    int ConsecutiveCascades() const { return _consecutiveCascades; }
    std::vector<BoardEvent> TakeEvents() { return std::exchange(_events, {}); }

    // Exchanges two tiles as a move does, which decides the way the next stripes run.
    void MakeSwap(Swap swap);
    // The same for the switch booster, which does not.
    void Switch(Swap swap);
    // Explodes the matches that lie on the board. Yields nothing when there are none.
    std::optional<MatchStep> HandleMatches(bool isPlayerMatch);
    // Sets off the combo of the last swap. Yields the special candies it made, which are to be exploded next.
    Cells ResolveCombo(ComboType combo);
    // For every booster but the switch.
    void ApplyBooster(BoosterType booster, Cell cell);
    // Destroys a tile and all that it takes with it. The blocks beside those break too, unless they are spared.
    void ExplodeTile(Cell cell, bool sparesBlocks = false);

    // Lets the tiles fall, and refills the columns from above.
    void ApplyGravity();
    // Ends a move: the chocolate spreads, and collectables leave at the bottom. True if any did, and gravity is due.
    bool Settle();
    // Draws every plain candy anew.
    void Regenerate();

private:
    Tile CreateTile(Cell cell, bool isRefill);
    void Spawn(Cell cell, Tile tile);
    void LeaveSpecialCandy(const Match& match, Cell cell);
    std::optional<Cell> SpecialCandyCell(const Match& match, bool isPlayerMatch);
    std::optional<ComplimentType> CountCascade(bool isPlayerMatch);

    void GatherChain(Cell cell, Cells& chain);
    Cells ReachOf(Cell cell);
    Cells Stripe(BoardEvent::Kind direction, Cell through);
    // Without its own explosion, and without harm to the blocks around.
    void ExplodeTileNonRecursive(Cell cell);
    void Remove(Cell cell, BoardEvent::Kind how);
    void DestroyElement(Cell cell);
    void BreakBlock(Cell cell);
    void NoteIfChocolateIsGone();

    Cells ResolveColorBomb(ComboType combo);
    Cells ComboArea(ComboType combo);

    void Fall(int column);
    void Refill(int column);
    void ExpandChocolate();
    bool CheckCollectables();

    const Level* _level;
    const GameConfiguration* _config;
    Random _random;
    Grid _grid;
    GameState _state;
    std::vector<BoardEvent> _events;
    // Those that the goals ask for and that have not been on the board yet.
    std::vector<CollectableType> _eligibleCollectables;
    Swap _lastSwap{};
    bool _wasSwapVertical = false;
    // Holds the chocolate back for this move.
    bool _explodedChocolate = false;
    int _consecutiveCascades = 0;
};
} // namespace tov::match3
