/*
 * Plays the match-three game through its screen and compares what is shown with the state of the
 * rules behind it. The fixture writes a level number into the player's profile, launches the game
 * from the hub and taps the goals popup away. Tests then drag between cells, which `At` turns into
 * positions, and wait for the board to rest. Their swaps are either fixed cells of a known level
 * or picked by trying candidates on a copy of the rules. The board is looked up anew at each call,
 * so the helpers work only once the arena holds one, and go on working after a restart.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/minigames/match3/Boosters.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/MiniGame_DidoDurAduzivLoader.h"
#include "game/minigames/match3/board/BoardView.h"
#include "game/minigames/match3/board/GameBoard.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/match3/GreedyPlayer.h"

namespace tov::match3
{
namespace
{
const std::string GameId = "dido_dur_aduziv";
// Has to stay below GameId: constants of one file are initialised in the order in which they are
// written.
const std::string SoloLevelPath = "mini_games/solo_level/" + GameId;

class Match3 : public ArenaPlaythrough
{
protected:
    static GameBoard& Game() { return *World::Get().Find<GameBoard>(); }
    static const Grid& Tiles() { return Game().Rules().GetGrid(); }
    static const GameState& State() { return Game().Rules().State(); }
    static Vec2 At(Cell cell) { return Vec2(Game().view->WorldPositionOf(cell)); }
    // Read from the profile, where tickets are kept under "stars", and not from a counter on the
    // screen.
    int Tickets() { return ReadPlayer("stars/count").AsInt(); }

    // Up to the goals popup, for no ticket.
    void Enter(VezivuvGameMode mode = VezivuvGameMode::Solo)
    {
        // Stops with the goals popup still open, so that a test can look at it or change the
        // profile first. DismissGoals has to follow before any swap.
        VezivuvManager& hub = *VezivuvManager::Instance();
        Await(hub.LaunchGame(*hub.FindGame(GameId), mode, 0));
        WaitForArena();
        BeginMatch();
        WaitFor("LevelGoalsPopup/GoalGroup");
    }

    void DismissGoals()
    {
        TapAt({270, 100});
        WaitUntil([] { return Game().gameScene->IsPlaying(); }, "the level starts", 1);
        Wait(0.5);
    }

    // The next game of the same player.
    void GoOnTo(int level)
    {
        // The level goes into the profile before the restart, so that the next launch finds it
        // there. The ASSERT below ends only this helper when it fails, not the test that called
        // it.
        WritePlayer(SoloLevelPath, level);
        Restart();
        Enter();
        DismissGoals();
        ASSERT_EQ(Game().GetLevel().id, level);
    }

    void StartLevel(int level, Value::Map record = {})
    {
        // Overrides a level that `record` may already hold under the same path.
        record[SoloLevelPath] = level;
        StartOnIsland(Regular(std::move(record)));
        Enter();
        DismissGoals();
        ASSERT_EQ(Game().GetLevel().id, level);
    }

    // A won level's card fills its bar, in place of a score that a game of levels does not keep.
    void ExpectFullBar()
    {
        // The fill is read only after the card reports that its count has ended; before that the
        // bar may still be on its way up.
        const auto& result = Find("SeedGain/Result")->Require<animManagerEndGame>();
        WaitUntil([&] { return result.scoreReachedEnd; }, "the bar fills", 3);
        EXPECT_EQ(Find("SeedGain/Result")->Require<MatchResultCard>()._fill->_fillAmount, 1);
    }

    // Returns while the board may still be moving. Tests that look at a cascade, or touch the
    // board during one, use this; the others use Play, which waits for rest.
    void Slide(Swap swap) { Drag(At(swap.from), At(swap.to), 0.1); }
    void WaitForRest()
    {
        WaitUntil([] { return Game().IsAtRest(); }, "the board is at rest", 30);
    }
    void Play(Swap swap)
    {
        Slide(swap);
        WaitForRest();
    }

    // Until the goals are complete or the limit is reached, with the swaps that `choose` yields.
    void PlayOn(const std::function<std::optional<Swap>()>& choose)
    {
        PlayUntil([] { return !Game().gameScene->IsPlaying(); },
                  [&] {
                      // When `choose` yields nothing, or a popup is up, this round does nothing
                      // and PlayUntil asks again. That leaves time for a dead board to get its new
                      // pieces.
                      if (const std::optional<Swap> swap = choose(); swap && !Game().gameScene->HasPopup())
                          Play(*swap);
                  });
    }
    // Of swaps with equal worth the last one wins, and pairs of special pieces come last in the
    // list. A swap worth 0 is still taken, so the result is empty only when no swap is worth 0 or
    // more.
    static std::optional<Swap> Best() { return greedy::ChooseSwap(Game().GetLevel(), Game().Rules()); }
    static int Count(const std::function<bool(Tile)>& isWanted)
    {
        return static_cast<int>(
            std::ranges::count_if(Tiles().All(), [&](Cell cell) { return isWanted(Tiles()[cell]); }));
    }
    // A swap after which a piece of that kind lies on the board.
    static std::optional<Swap> SwapLeaving(TileKind kind)
    {
        for (Swap swap : DetectPossibleSwaps(Tiles()))
        {
            // Each swap is struck on its own copy, so the board in play is untouched. Strike stops
            // before anything falls, so a piece that only a later cascade would make does not
            // count.
            Board after = Game().Rules();
            greedy::Strike(after, swap);
            if (std::ranges::any_of(after.TakeEvents(), [kind](const BoardEvent& event) {
                    return event.kind == BoardEvent::Kind::Spawned && event.tile.kind == kind;
                }))
                return swap;
        }
        return std::nullopt;
    }

    void Buy(BoosterType booster)
    {
        // The same button opens the shop popup when the stock is 0 and arms the booster when there
        // is stock, so Buy needs an empty stock and Arm a filled one. The popup also closes when
        // the purchase fails; a caller who cares has to check the stock.
        Tap("Boosters/" + EnumName(booster));
        Tap("BuyBoostersPopup/Buy");
        WaitUntilGone("BuyBoostersPopup");
    }
    void Arm(BoosterType booster)
    {
        Tap("Boosters/" + EnumName(booster));
        Wait(0.5);
        EXPECT_TRUE(IsShown("BoosterOverlay/Card"));
    }
};

// The lesson's words leave every piece of the board in sight.
void ExpectWordsOffTheBoard(Object& words)
{
    const BoardView& view = *World::Get().FindAll<BoardView>().front();
    // Tries points over the whole box, a tenth of its width and a quarter of its height apart.
    // TileAt has to find no piece under any of them.
    const Box2 box = Rect::Of(words).ScreenBox();
    for (float x = 0; x <= 1; x += 0.1f)
    {
        for (float y = 0; y <= 1; y += 0.25f)
            EXPECT_FALSE(view.TileAt(box.min + Vec2(x, y) * box.Size())) << "the lesson hides a piece";
    }
}

TEST_F(Match3, TheFirstLevelTeachesItsSwapAndAWinOpensTheSecond)
{
    StartOnIsland(Regular());
    Enter();
    Wait(0.6);
    Screenshot("match3/goals");
    EXPECT_EQ(TextOf("LevelGoalsPopup/RedCandy"), "20");
    const Level& file = Game().GetLevel();
    // The first level's board is wholly laid down by its file, cell by cell, which is what lets
    // this test use fixed cells.
    for (Cell cell : Tiles().All())
        EXPECT_EQ(NameOf(Tiles()[cell]), NameOf(file.tiles[Tiles().IndexOf(cell)].tile));
    EXPECT_EQ(TextOf("Limit/Amount"), std::to_string(file.limit));
    EXPECT_EQ(TextOf("Goals/RedCandy"), "20");
    EXPECT_EQ(TextOf("TopBar/Score/Amount"), "0");
    WaitFor("Lesson/Hand", 5);
    Wait(0.5);
    Screenshot("match3/lesson");
    ExpectWordsOffTheBoard(*Find("Lesson/TextHolder"));
    const int moves = Game().GetLevel().limit;
    // The lesson takes its swap in one direction only. Sliding (4,3) to (5,3) leaves the limit as
    // it was, while the same pair slid from (5,3) to (4,3) below costs one move.
    Play({{4, 3}, {5, 3}});
    PressKey(Key{'W'});
    EXPECT_EQ(TextOf("Limit/Amount"), std::to_string(moves));

    Play({{5, 3}, {4, 3}});
    EXPECT_EQ(TextOf("Limit/Amount"), std::to_string(moves - 1));
    EXPECT_EQ(TextOf("TopBar/Score/Amount"), std::to_string(State().score));
    EXPECT_EQ(TextOf("Goals/RedCandy"), std::to_string(20 - State().collectedCandies[CandyColor::Red]));
    EXPECT_TRUE(Tiles().Holding({}).empty());
    Screenshot("match3/lesson_goal");

    // Searches down the first two columns for a pair that the rules refuse: if (0,0)-(1,0) would
    // be accepted, (0,1)-(1,1) is next. Sliding it has to sound the error and cost no move, so the
    // limit stays at `moves - 1`.
    Swap bad{{0, 0}, {1, 0}};
    while (IsAccepted(Tiles(), bad))
        bad = {bad.from + Below, bad.to + Below};
    Play(bad);
    EXPECT_FALSE(IsShown("Lesson"));
    EXPECT_EQ(TimesPlayed("Error"), 1);
    EXPECT_EQ(Game().CurrentLimit(), moves - 1);

    PlayOn(Best);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    WaitUntil([&] { return ReadPlayer(SoloLevelPath) == 2; }, "the next level is open");
    // It scored no points for the match: its card shows the level won.
    WaitUntil([this] { return IsShown("SeedGain/Result/Best"); }, "the card tells the level", 5);
    EXPECT_EQ(TextOf("SeedGain/Result/Score"), "Level 1");
    EXPECT_EQ(TextOf("SeedGain/Result/Best"), "Level complete!");
    ExpectFullBar();

    // The win has stored level 2, so entering again opens the second level and its own lesson.
    Restart();
    Enter();
    DismissGoals();
    Screenshot("match3/lesson_special");
    ExpectWordsOffTheBoard(*Find("Lesson/TextHolder"));
    // Slide and not Play: the striped piece is looked for as soon as the swap leaves it, before
    // later falls could move it or set it off.
    Slide({{4, 2}, {4, 3}});
    WaitUntil([] { return Tiles()[Cell(4, 3)].kind == TileKind::VerticalStriped; }, "a striped piece is left", 1);
    EXPECT_FALSE(IsShown("Lesson"));
}

TEST_F(Match3, SpecialPiecesGoOffTogetherAndTheBoardTakesNoMoveMeanwhile)
{
    StartLevel(51);
    Screenshot("match3/specials");
    Slide({{4, 4}, {3, 4}});
    Wait(0.15);
    Screenshot("match3/combo_rays");
    // This second swap comes while the first is still going off. It has to be dropped without a
    // sound: at the end one move is spent, not two, and no error was played.
    Slide({{2, 2}, {3, 2}});
    // Taken after the second slide, so the next rise in score marks the moment for the picture.
    const int score = State().score;
    WaitUntil([&] { return State().score > score; }, "the stripes go off", 1);
    Wait(0.1);
    Screenshot("match3/combo_stripes");
    WaitForRest();
    EXPECT_EQ(Game().CurrentLimit(), Game().GetLevel().limit - 1);
    EXPECT_EQ(TimesPlayed("Error"), 0);
}

TEST_F(Match3, LongLinesAndCornersLeaveTheirPiecesAndChocolateCreepsWhenLeftAlone)
{
    const auto countOf = [](TileKind kind) { return Count([kind](Tile tile) { return tile.kind == kind; }); };
    StartLevel(3);
    // The candies may differ from run to run, so the swap is searched for and not written down as
    // cells. Without one the test stops here, before `corner` is dereferenced.
    const std::optional<Swap> corner = SwapLeaving(TileKind::Wrapped);
    ASSERT_TRUE(corner);
    Slide(*corner);
    WaitUntil([&] { return countOf(TileKind::Wrapped) == 1; }, "a wrapped piece is left", 1);
    Wait(0.3);
    Screenshot("match3/wrapped");

    GoOnTo(4);
    const std::optional<Swap> line = SwapLeaving(TileKind::ColorBomb);
    ASSERT_TRUE(line);
    Play(*line);
    const Cells bombs = Tiles().Holding({TileKind::ColorBomb});
    ASSERT_EQ(bombs.size(), 1u);
    // The neighbour on the left, except in column 0, which has none: a bomb at (4,2) is paired
    // with (3,2), one at (0,2) with (1,2).
    const Cell partner = bombs.front() + (bombs.front().x > 0 ? ToLeft : ToRight);
    ASSERT_TRUE(Tiles()[partner].IsCandy() && IsMovable(Tiles(), partner));
    const CandyColor color = Tiles()[partner].color;
    const int before = State().collectedCandies[color];
    // Counted before the swap, with the partner included. If 3 of the colour were collected and 9
    // lie on the board, at least 12 have to be collected afterwards; new pieces that fall in may
    // add more, hence GE.
    const int onBoard = Count([color](Tile tile) { return tile.IsCandy(color); });
    Play({partner, bombs.front()});
    EXPECT_GE(State().collectedCandies[color], before + onBoard);
    EXPECT_GE(TimesPlayed("ColorBomb"), 1);

    GoOnTo(24);
    const auto chocolates = [] { return Count([](Tile tile) { return tile.IsBlock(SpecialBlockType::Chocolate); }); };
    const int chocolate = chocolates();
    const std::vector<Swap> swaps = DetectPossibleSwaps(Tiles());
    // Looks for a swap that breaks no chocolate. The level has just begun, so a count of 0 on the
    // struck copy means that this swap took none, and chocolate left alone has to grow by exactly
    // one cell.
    const auto away = std::ranges::find_if(swaps, [](Swap swap) {
        Board after = Game().Rules();
        greedy::Strike(after, swap);
        return after.State().collectedSpecialBlocks[SpecialBlockType::Chocolate] == 0;
    });
    ASSERT_NE(away, swaps.end());
    Play(*away);
    EXPECT_EQ(chocolates(), chocolate + 1);
    EXPECT_EQ(TimesPlayed("ChocolateExpand"), 1);
}

TEST_F(Match3, EverythingOnTheLastLevelBreaksAndTheScreenKeepsUp)
{
    // Has to be set before StartLevel, which starts the app.
    _options.platform.language = "fr";
    StartLevel(60);
    Screenshot("match3/feast");
    bool wasPraised = false;
    // Runs on the goals and not on IsPlaying, because the level also stops playing when its moves
    // run out. In that case the body buys more and goes on.
    while (!Game().Rules().AreGoalsComplete())
    {
        if (!Game().gameScene->IsPlaying())
        {
            Tap("NoMovesOrTimePopup/Continue");
            WaitUntilGone("NoMovesOrTimePopup");
        }
        // After a move the board may be dead and waiting for new pieces behind a popup, so a swap
        // has to exist and the popup be gone before Best is dereferenced.
        WaitUntil([] { return Best() && !Game().gameScene->HasPopup(); }, "there is a move");
        Slide(*Best());
        WaitUntil([&] { return Game().IsAtRest() || (!wasPraised && IsShown("Compliment")); }, "the move ends");
        // The exchange is reached only while the board still moves, which means that the wait
        // ended on the compliment. It yields the old flag and sets it, so the picture is taken
        // once.
        if (!Game().IsAtRest() && !std::exchange(wasPraised, true))
        {
            Wait(0.3);
            Screenshot("match3/compliment");
        }
        WaitForRest();
        // Each active piece on the screen has to carry the name of the tile that the rules hold in
        // the cell under it. A piece lying off the board makes value() throw.
        for (const Object* tile : Find("Board/Tiles")->Children())
            if (tile->IsActive())
                ASSERT_EQ(tile->Name(), NameOf(Tiles()[Game().view->TileAt(PointOf(*tile)).value()]));
    }
    for (const char* sound : {"Syrup", "Ice", "Chocolate", "Marshmallow", "Collectable", "ComplimentText"})
        EXPECT_GT(TimesPlayed(sound), 0) << sound;
    EXPECT_EQ(TimesPlayed("ReachedGoal"), 4);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    WaitUntil([this] { return IsShown("SeedGain/Result/Best"); }, "the card tells the level", 5);
    EXPECT_EQ(TextOf("SeedGain/Result/Score"), "Niveau 60");
    EXPECT_EQ(TextOf("SeedGain/Result/Best"), "Niveau réussi !");
    ExpectFullBar();
    Screenshot("match3/won-fr");
}

TEST_F(Match3, AnIdlePlayerGetsAHintAndADeadBoardNewPieces)
{
    StartLevel(5);
    const auto countHinted = [&] {
        return std::ranges::count(Find("Board/Tiles")->GetAllInChildren<Animator>(), "SuggestedMatch",
                                  &Animator::StateName);
    };
    // The hint is due in the fifth second of this wait: none after 4 seconds, at least three
    // pieces after 5.
    Wait(4);
    EXPECT_EQ(countHinted(), 0);
    Wait(1);
    EXPECT_GE(countHinted(), 3);
    Screenshot("match3/hint");
    Play(*Best());
    EXPECT_EQ(countHinted(), 0);
    EXPECT_GT(State().collectedElements[ElementType::Honey], 0);
    EXPECT_EQ(TextOf("Goals/Honey"), std::to_string(9 - State().collectedElements[ElementType::Honey]));
    EXPECT_GT(TimesPlayed("Honey"), 0);

    // Diagonals of four colours leave nothing to line up.
    Grid& grid = const_cast<Grid&>(Tiles());
    // Along a row or a column the colours run 0, 1, 2, 3, 0, so equal ones are four cells apart
    // and one swap cannot bring three together. The tiles are set straight in the rules' grid,
    // without a move.
    for (Cell cell : grid.All())
        grid.Set(cell, Tile::Of(static_cast<CandyColor>((cell.x + cell.y) % 4)));
    WaitFor("RegenLevelPopup/Panel", 6);
    Wait(1);
    Screenshot("match3/regeneration");
    WaitUntilGone("RegenLevelPopup", 3);
    EXPECT_FALSE(DetectPossibleSwaps(Tiles()).empty());
}

TEST_F(Match3, BoostersAreBoughtKeptAndUsedWithoutAMove)
{
    using enum BoosterType;
    StartLevel(21, {{"stars/count", 5}});
    Tap("Boosters/Bomb");
    Wait(0.5);
    Screenshot("match3/buy");
    // With the ticket write refused, the popup closes but nothing enters the stock. Buying every
    // booster afterwards takes 5 tickets down to 1, which shows that the failed try cost none.
    Server().FailWrites(PlayerPath("stars"));
    Tap("BuyBoostersPopup/Buy");
    WaitUntilGone("BuyBoostersPopup");
    EXPECT_EQ(boosters::Stock(Bomb), 0);
    Server().ClearFailures();
    for (BoosterType booster : EnumValues<BoosterType>())
        Buy(booster);
    EXPECT_EQ(Tickets(), 1);

    Restart();
    Enter();
    // Leaves no ticket for the rest of the test, so the purchase at its end has to fail and the
    // stock stay at 0.
    WritePlayer("stars/count", 0);
    DismissGoals();
    EXPECT_EQ(TextOf("Lollipop/Stock"), "1");
    Arm(Lollipop);
    Screenshot("match3/booster");
    TapAt(At({0, 7}));
    Wait(0.3);
    EXPECT_TRUE(IsShown("BoosterOverlay/Card")) << "a rock leaves it armed";
    TapAt({270, 20});
    WaitUntilGone("BoosterOverlay/Card", 1);
    EXPECT_EQ(boosters::Stock(Lollipop), 1);

    for (const auto& [booster, points] : {std::pair{Lollipop, 20}, {Bomb, 180}, {ColorBomb, 20}})
    {
        // The score is compared right after the tap, before the board rests, so the points have to
        // be given at once. They are a lower bound, as one piece may set off others.
        const int score = State().score;
        Arm(booster);
        TapAt(At({3, 3}));
        EXPECT_GE(State().score, score + points);
        WaitForRest();
    }
    Arm(Switch);
    // The swap moves a block into (0,4). The limit is still the level's full one after this, so
    // none of the four boosters has cost a move.
    Play({{0, 4}, {0, 5}});
    EXPECT_TRUE(Tiles()[Cell(0, 4)].IsBlock());
    EXPECT_EQ(Game().CurrentLimit(), Game().GetLevel().limit);

    Buy(Switch);
    for (BoosterType booster : EnumValues<BoosterType>())
        EXPECT_EQ(boosters::Stock(booster), 0);
}

TEST_F(Match3, ABoosterTouchedWhileTheBoardFallsPlaysAtOnce)
{
    StartLevel(21, {{"stars/count", 5}});
    Buy(BoosterType::Bomb);
    const std::optional<Swap> swap = Best();
    ASSERT_TRUE(swap);
    Slide(*swap);
    Tap("Boosters/Bomb");
    // Guards the test itself: on a board already at rest the tap below would prove nothing about a
    // running cascade.
    ASSERT_FALSE(Game().IsAtRest()) << "the swap's cascade is still running";
    const Cell target = Cell(3, 3);
    TapAt(At(target));
    EXPECT_EQ(boosters::Stock(BoosterType::Bomb), 0);
    EXPECT_EQ(Game().SelectedTile(), target);
    WaitUntilGone("BoosterOverlay/Card", 1);
    WaitForRest();
    for (Cell cell : Tiles().All())
        EXPECT_TRUE(Tiles()[cell] || Game().GetLevel().tiles[Tiles().IndexOf(cell)].isHole)
            << "an empty cell at " << cell.x << "," << cell.y;
}

// The level's end is counted once every cascade is over, so a booster's may still complete the goals.
TEST_F(Match3, ABoosterOnTheLastMoveEndsTheLevelOnlyAtRest)
{
    StartLevel(15, {{"stars/count", 5}});
    // Takes the first swap found and not the best, so that the moves are likely to run out before
    // the goals are met. Best is the fallback because it also knows pairs of special pieces, which
    // can be swapped without lining up.
    const auto first = []() -> std::optional<Swap> {
        const std::vector<Swap> swaps = DetectPossibleSwaps(Tiles());
        return swaps.empty() ? Best() : swaps.front();
    };
    // Bought while the board rests, so that the later tap on the same button arms it at once, in
    // the middle of the last move's cascade.
    Buy(BoosterType::Bomb);
    while (Game().CurrentLimit() > 1 && Game().gameScene->IsPlaying())
    {
        const std::optional<Swap> swap = first();
        ASSERT_TRUE(swap);
        Play(*swap);
    }
    ASSERT_TRUE(Game().gameScene->IsPlaying());
    const std::optional<Swap> swap = first();
    ASSERT_TRUE(swap);
    Slide(*swap);
    Tap("Boosters/Bomb");
    ASSERT_FALSE(Game().IsAtRest());
    TapAt(At(Cell(3, 3)));
    EXPECT_EQ(boosters::Stock(BoosterType::Bomb), 0);
    // Goes frame by frame, for 600 at most, so that an end of the level in any frame before rest
    // is caught. In the frame in which the board rests, the level has to be over.
    for (int frame = 0; frame < 600 && !Game().IsAtRest(); ++frame)
    {
        ASSERT_TRUE(Game().gameScene->IsPlaying()) << "the level ended while the booster's cascade still fell";
        Step();
    }
    ASSERT_TRUE(Game().IsAtRest());
    EXPECT_FALSE(Game().gameScene->IsPlaying());
    // What falls in decides whether the goals were met, so both endings are accepted, each with
    // its own sign.
    if (Game().Rules().AreGoalsComplete())
        EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
    else
        WaitFor("NoMovesOrTimePopup/Continue", 2);
}

TEST_F(Match3, OutOfMovesATicketBuysFiveMoreAndGivingUpShowsTheGoals)
{
    const auto first = []() -> std::optional<Swap> {
        const std::vector<Swap> swaps = DetectPossibleSwaps(Tiles());
        return swaps.empty() ? Best() : swaps.front();
    };
    StartLevel(15, {{"stars/count", 1}});
    PlayOn(first);
    WaitFor("NoMovesOrTimePopup/Continue", 1);
    Wait(0.5);
    Screenshot("match3/out_of_moves");
    // A refused ticket write has to give no moves and leave the popup open, so that the same
    // button works once writes succeed again.
    Server().FailWrites(PlayerPath("stars"));
    Tap("NoMovesOrTimePopup/Continue");
    Wait(1);
    EXPECT_EQ(Game().CurrentLimit(), 0);
    Server().ClearFailures();
    Tap("NoMovesOrTimePopup/Continue");
    WaitUntilGone("NoMovesOrTimePopup");
    EXPECT_EQ(TextOf("Limit/Amount"), "5");
    EXPECT_EQ(Tickets(), 0);

    PlayOn(first);
    // The only ticket is spent, so Continue now leads to the shop. Closing it has to bring back
    // the popup, where the player can still give up.
    Tap("NoMovesOrTimePopup/Continue");
    Tap("Shop/Close");
    Tap("NoMovesOrTimePopup/GiveUp");
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    WaitFor("Body/Marshmallow/Cross");
    EXPECT_THAT(TextOf("Body/Level"), testing::EndsWith(" 15"));
    Wait(1);
    Screenshot("match3/lost");
}

TEST_F(Match3, TheClockWaitsForThePauseMenuAndCanBeWoundUp)
{
    StartLevel(16);
    EXPECT_EQ(TextOf("Limit/Amount"), "00:59");
    Screenshot("match3/clock");
    Tap("Pause/SettingsButton");
    Wait(5);
    Screenshot("match3/pause");
    Tap("InGameSettingsPopup/Exit");
    Tap("ExitGamePopup/Resume");
    WaitUntilGone("ExitGamePopup");
    // The clock stood at 59 before the menu opened. Had it run through the 5 seconds of waiting,
    // it would be at 54 or less.
    EXPECT_GE(Game().CurrentLimit(), 58);

    WaitFor("NoMovesOrTimePopup/Continue", 61);
    EXPECT_EQ(TextOf("NoMovesOrTimePopup/Question"), "Add +15 extra seconds to continue.");
    Tap("NoMovesOrTimePopup/Continue");
    WaitUntilGone("NoMovesOrTimePopup");
    // The clock restarts from 15 and is already running while the popup leaves, so it shows 14.
    EXPECT_EQ(TextOf("Limit/Amount"), "00:14");
}

TEST_F(Match3, AChallengeBeforeAnySoloPlaysTheFirstLevel)
{
    // The profile names no level for this game, so the launch has to fall back to level 1.
    StartOnIsland(Regular({{"mini_games/debug", true}}));
    Enter(VezivuvGameMode::Challenge);
    DismissGoals();
    EXPECT_EQ(Game().GetLevel().id, 1);
    Screenshot("match3/challenge");
    PressKey(Key{'L'});
    WaitForOutcome();
}
} // namespace
} // namespace tov::match3
