/*
 * Tests the match-3 board's rules on boards small enough to check by eye. A text picture becomes a
 * level and a board, an action such as a drag, a booster or a step of gravity is applied, and the
 * result is compared with a second picture read in the same way. Clearing, falling and settling
 * are separate calls that a test makes itself, so a picture can show the gaps before refills come.
 * The last tests read levels and scores from JSON instead.
 */
#include "core/Text.h"
#include "game/minigames/match3/rules/Board.h"

#include <gtest/gtest.h>

namespace tov::match3
{
namespace
{
// A small board, from rows in the levels' shorthand with "/" between them. Every tile scores 10, and refills are blue.
struct Table
{
    explicit Table(std::string_view rows, std::vector<Goal> goals = {})
        : level(LevelOf(rows, std::move(goals))), board(level, config, 1)
    {
    }

    static Level LevelOf(std::string_view rows, std::vector<Goal> goals)
    {
        Level level{.goals = std::move(goals), .availableColors = {CandyColor::Blue}, .collectableChance = 99};
        for (const std::string& row : text::Split(rows, '/'))
        {
            std::ranges::copy(ReadRow(row), std::back_inserter(level.tiles));
            ++level.height;
        }
        // The width is the tile count divided by the rows, so the rows of a picture must be
        // equally long. Two rows of four give 8 / 2 = 4; rows of four and three would give 7 / 2 =
        // 3 and shift the cells.
        level.width = static_cast<int>(level.tiles.size()) / level.height;
        return level;
    }

    // Yields the special candies that a combo has made.
    Cells Drag(Swap swap)
    {
        // The pair is looked up before the swap, while each tile still lies at the end the drag
        // names. A combo clears by its own rule; anything else goes through the search for
        // matches, where true marks the start of a move.
        const std::optional<ComboType> combo = GetCombo(board.GetGrid()[swap.from], board.GetGrid()[swap.to]);
        board.MakeSwap(swap);
        if (combo)
            return board.ResolveCombo(*combo);
        board.HandleMatches(true);
        return {};
    }

    void Expect(std::string_view rows) const
    {
        const Level wanted = LevelOf(rows, {});
        const Grid& grid = board.GetGrid();
        for (Cell cell : grid.All())
        {
            const LevelTile& expected = wanted.tiles.at(grid.IndexOf(cell));
            EXPECT_EQ(NameOf(grid[cell]), NameOf(expected.tile)) << cell.x << "," << cell.y << " of " << rows;
            EXPECT_EQ(grid.ElementAt(cell), expected.elementType) << cell.x << "," << cell.y << " of " << rows;
        }
    }

    // The order of these three matters: members are built in the order they are declared, and
    // board is built from level and config.
    const GameConfiguration config{.defaultTileScore = 10};
    const Level level;
    Board board;
};

TEST(Match3Rules, ASwapClearsItsShapeAndLeavesTheRightSpecialCandy)
{
    // Cells are given as column, then row, from the top left. In the second case the drag brings
    // the R of (2, 0) into the lower row, which then holds four, and the candy left at (2, 1) is
    // striped down its column, across the row that made it. Four in a column leave a row stripe in
    // the same way.
    const struct
    {
        const char* before;
        Swap swap;
        const char* after;
    } cases[] = {
        {"R R G R", {{3, 0}, {2, 0}}, "_ _ _ G"},
        {"G Y R Y / R R G R", {{2, 0}, {2, 1}}, "G Y G Y / _ _ R| _"},
        {"R G / R Y / G R / R Y", {{0, 2}, {1, 2}}, "_ G / _ Y / R- G / _ Y"},
        {"G Y R Y G / R R G R R", {{2, 0}, {2, 1}}, "G Y G Y G / _ _ @ _ _"},
        // An L and a T.
        {"R G R R / Y R G Y / G R Y G", {{0, 0}, {1, 0}}, "G R* _ _ / Y _ G Y / G _ Y G"},
        {"Y R Y / R G R / G R Y / Y R G", {{1, 0}, {1, 1}}, "Y G Y / _ R* _ / G _ Y / Y _ G"},
        // One special candy a step, and none from a match that holds one.
        {"G G R G / R R G R", {{2, 0}, {2, 1}}, "_ _ G| _ / _ _ _ _"},
        {"G Y R Y / R| R G R", {{2, 0}, {2, 1}}, "_ Y G Y / _ _ _ _"},
        // A line sets off a square, and leaves rocks and fruit.
        {"R- R G R # c B* / Y G Y B Y G Y", {{3, 0}, {2, 0}}, "_ _ _ _ # c _ / Y G Y B Y _ _"},
        // Elements lose a layer; the blocks beside a plain match break, and those beside a special one do not.
        {"Rh R2 G1 R / M C # M", {{3, 0}, {2, 0}}, "_ _1 _ G / _ _ # M"},
        {"Ri R- G R / M C # M", {{3, 0}, {2, 0}}, "_ _ _ _ / M C # M"},
    };
    for (const auto& [before, swap, after] : cases)
    {
        Table table(before);
        EXPECT_TRUE(IsAccepted(table.board.GetGrid(), swap)) << before;
        table.Drag(swap);
        table.Expect(after);
    }
}

TEST(Match3Rules, APlusClearsOnlyItsRowAndAColourBombBreaksALine)
{
    Table plus("G R Y / R R R / Y R G");
    plus.board.HandleMatches(false);
    plus.Expect("G R Y / _ _ _ / Y R G");
    EXPECT_FALSE(Table("R @ R R").board.HandleMatches(false));
}

TEST(Match3Rules, CombosClearTheirAreaWithoutChaining)
{
    // The pair stands at (1, 2) and (2, 2) and is dragged to the right, so the areas are centred
    // on (2, 2). The G| at (2, 4) shows that nothing chains: in the last case it is cleared as a
    // G, yet the Y at (2, 1) and (2, 3) in its column stay.
    const auto around = [](std::string_view pair) {
        return fmt::format("G Y G Y G Y / Y G Y G Y C / G {} Y G Y / Y G Y G Y G / G Y G| Y G Y", pair);
    };
    const std::pair<const char*, const char*> cases[] = {
        {"R- B-", "G Y G Y G Y / _ _ _ _ _ _ / _ _ _ _ _ _ / _ _ _ _ _ _ / G Y G| Y G Y"},
        {"R| B|", "G _ _ _ G Y / Y _ _ _ Y C / G _ _ _ G Y / Y _ _ _ Y G / G _ _ _ G Y"},
        {"R| B-", "G Y _ Y G Y / Y G _ G Y C / _ _ _ _ _ _ / Y G _ G Y G / G Y _ Y G Y"},
        {"R* B-", "G _ _ _ G Y / _ _ _ _ _ _ / _ _ _ _ _ _ / _ _ _ _ _ _ / G _ _ _ G Y"},
        {"R* B*", "_ _ _ _ _ Y / _ _ _ _ _ C / _ _ _ _ _ Y / _ _ _ _ _ G / _ _ _ _ _ Y"},
        {"@ @", "_ _ _ _ _ _ / _ _ _ _ _ C / _ _ _ _ _ _ / _ _ _ _ _ _ / _ _ _ _ _ _"},
        {"G @", "_ Y _ Y _ Y / Y _ Y _ Y C / _ _ _ Y _ Y / Y _ Y _ Y _ / _ Y _ Y _ Y"},
    };
    for (const auto& [pair, after] : cases)
    {
        Table table(around(pair));
        EXPECT_TRUE(table.Drag({{1, 2}, {2, 2}}).empty());
        table.Expect(after);
    }

    Table wrapped("@ R* G R");
    EXPECT_EQ(wrapped.Drag({{0, 0}, {1, 0}}).size(), 2u);
    wrapped.Expect("R* _ G R*");
    Table striped("@ R- G R");
    striped.Drag({{0, 0}, {1, 0}});
    EXPECT_TRUE(striped.board.GetGrid()[Cell(3, 0)].IsStriped());
}

TEST(Match3Rules, BoostersActOnTheirCellAndABlockCountsOnce)
{
    Table bomb("R C Y M / # G c M", {{Goal::AllChocolate{}, 1}});
    bomb.board.ApplyBooster(BoosterType::Bomb, {1, 0});
    bomb.Expect("_ _ _ M / # _ c M");
    EXPECT_TRUE(bomb.board.AreGoalsComplete());

    Table clover("M R");
    clover.board.ApplyBooster(BoosterType::ColorBomb, {0, 0});
    clover.Expect("@ R");
    EXPECT_EQ(clover.board.State().collectedSpecialBlocks[SpecialBlockType::Marshmallow], 1);
    EXPECT_EQ(clover.board.State().score, 10);
}

TEST(Match3Rules, TilesFallAcrossHolesButNotPastBlocks)
{
    // The R in the first column falls through the hole at (0, 1) to the bottom, and blue fills in
    // behind it. In the second column Y falls from (1, 2), but the marshmallow above holds back
    // refills, so that cell stays empty.
    Table table("R G _ / . M Y / _ Y _ / _ _ #");
    table.board.ApplyGravity();
    table.Expect("B G B / . M B / B _ Y / R Y #");
}

TEST(Match3Rules, CollectablesDropAsOftenAsTheGoalAsksAndLeaveAtTheBottom)
{
    // One cherry is on the board and two are wanted, so just one of the three refills is a cherry.
    // A rock counts as the bottom: the cherry at (0, 1) leaves from above it, and the second takes
    // its place after the next fall.
    Table table("_ _ _ / c R G / # Y R", {{CollectableType::Cherry, 2}});
    table.board.ApplyGravity();
    table.Expect("c B B / c R G / # Y R");
    EXPECT_TRUE(table.board.Settle());
    EXPECT_FALSE(table.board.AreGoalsComplete());
    table.board.ApplyGravity();
    EXPECT_TRUE(table.board.Settle());
    EXPECT_TRUE(table.board.AreGoalsComplete());
}

TEST(Match3Rules, ChocolateSpreadsUnlessItWasBittenAndSparesCollectables)
{
    // The chocolate has one way to go, since the fruit on its left and the rock below are spared,
    // which keeps chance out of the result. The lollipop at (3, 0) then breaks the new chocolate
    // beside it, and that bite holds back the spread in the next Settle.
    Table table("c C R G Y / G # Y R G");
    table.board.Settle();
    table.Expect("c C C G Y / G # Y R G");
    table.board.ApplyBooster(BoosterType::Lollipop, {3, 0});
    table.board.ApplyGravity();
    table.board.Settle();
    table.Expect("c C B B Y / G # Y R G");
}

TEST(Match3Rules, TheHintShowsOnlyWhatCanBePlayed)
{
    // No row offers more than one move, so the random choice cannot change the answer. A hint for
    // a line names the candies that will form it and leaves out the one in the way.
    const std::pair<const char*, Cells> cases[] = {{"R R G R", {{0, 0}, {1, 0}, {3, 0}}},
                                                   {"R R G Ri", {}},
                                                   {"R R M R", {}},
                                                   {"Ri @ G", {{1, 0}, {2, 0}}},
                                                   {"Ri @ M", {}}};
    for (const auto& [row, hint] : cases)
        EXPECT_EQ(FindHint(Table(row).board.GetGrid(), Random::Shared()), hint) << row;
}

TEST(Match3Rules, EverySecondCascadeEarnsACompliment)
{
    // With a single colour, every refill is a match.
    Table table("B B B");
    std::vector<std::optional<ComplimentType>> compliments;
    // Only the first call passes true, so the later ones count as cascades of the same move. The
    // third, fifth and seventh matches earn a compliment, and the ninth earns none.
    for (int step = 0; step < 9; ++step)
    {
        compliments.push_back(table.board.HandleMatches(step == 0).value().compliment);
        table.board.ApplyGravity();
    }
    using enum ComplimentType;
    EXPECT_EQ(compliments, (decltype(compliments){{}, {}, Good, {}, Super, {}, Yummy, {}, {}}));
}

Value Json(std::string_view json)
{
    // The tilde stands for the start of a type entry with its quote left open, which is why the
    // callers close the quote after the type's name.
    return Value::Parse(text::Replace(json, "~", R"("$type": "Mixora.Game.Common.)"));
}

TEST(Match3Files, CellsAreRecordsOrRowsAndABadLevelIsRefused)
{
    const auto read = [](std::string_view tiles, std::string_view more = {}) {
        return Level::Read(Json(
            fmt::format(R"({{"width": 3, "height": 2, "availableColors": ["Red"], "tiles": [{}]{}}})", tiles, more)));
    };
    const Level level = read(R"({~CandyTile", "type": "RedCandy", "elementType": "Ice"}, null, {~HoleTile"},
        {~SpecialCandyTile", "type": "GreenCandyWrapped"}, {~CandyTile", "type": "RandomCandy"},
        {~SpecialBlockTile", "type": "Chocolate"})");
    EXPECT_EQ(level.tiles, read(R"("Ri _ .", "G* ? C")").tiles);
    EXPECT_FALSE(level.Offers(BoosterType::Bomb));

    for (const char* tiles :
         {R"("? ? ?")", R"("? ?", "? ? ? ?")", R"("? ? X", "? ? ?")", R"("? ? M*", "? ? ?")",
          R"("? ? ?", null, null, {~Nothing"})", R"("? ? ?", null, null, {~CandyTile", "type": "Cherry"})"})
        EXPECT_THROW(read(tiles), ValueError) << tiles;
    for (const char* more : {R"(, "limit": "9")", R"(, "limitType": "Turns")", R"(, "goals": [{~Goal"}])"})
        EXPECT_THROW(read(R"("? ? ?", "? ? ?")", more), ValueError) << more;
}

TEST(Match3Files, TheFirstOverrideOfAKindGivesItsScore)
{
    const auto config = GameConfiguration::Read(Json(R"({"defaultTileScore": 5, "scoreOverrides": [
        {~TileScore", "type": "SpecialCandy", "score": 60}, {~TileScore", "type": "SpecialCandy", "score": 1},
        {~ElementScore", "type": "Syrup2", "score": 30}]})"));
    EXPECT_EQ(config.GetTileScore({TileKind::ColorBomb}), 60);
    EXPECT_EQ(config.GetTileScore(Tile::Of(CandyColor::Red)), 5);
    EXPECT_EQ(config.GetElementScore(ElementType::Syrup2), 30);
    EXPECT_EQ(config.GetElementScore(ElementType::Syrup1), 5);
}
} // namespace
} // namespace tov::match3
