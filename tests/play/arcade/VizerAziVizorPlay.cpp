#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/minigames/vizer_azi_vizor/Block.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzleManager.h"
#include "game/minigames/vizer_azi_vizor/BlockPuzzle_ReservoirDisplay.h"
#include "game/minigames/vizer_azi_vizor/BlockSpawner.h"
#include "game/minigames/vizer_azi_vizor/GridController.h"
#include "game/minigames/vizer_azi_vizor/Shape.h"
#include "play/arcade/ArcadePlaythrough.h"

namespace tov::blocks
{
namespace
{
class VizerAziVizor : public ArcadePlaythrough
{
protected:
    static BlockPuzzleManager& Game() { return *BlockPuzzleManager::Instance(); }
    static GridController& Grid() { return *GridController::Instance(); }
    static BlockSpawner& Tray(int slot) { return *World::Get().FindAll<BlockSpawner>().at(slot); }
    static Vec2 TrayPoint(int slot) { return PointOf(Tray(slot).GetObject()); }
    static Vec2 CellPoint(Vec2 cell) { return Game().camera->WorldToScreen(Vec3(cell, 0)); }
    static auto BlocksInGrid() { return std::ranges::count(Grid().Slots(), false, &Slot::IsEmpty); }
    void Carry(int slot, Vec2 cell) { Drag(TrayPoint(slot), CellPoint(cell), 0.6); }

    // Takes the shape and the turn that fit most snugly, low in the grid, among the cells that it allows itself.
    void Play(const std::function<bool(Int2)>& mayFill = [](Int2) { return true; })
    {
        Wait(Reaction);
        if (Match().GameEnded())
            return;
        const std::optional<Move> move = BestMove(mayFill);
        if (!move)
        {
            TapAt(PointOf(*Find("Page/Reset")));
            return;
        }
        const Vec2 from = TrayPoint(move->slot);
        const Vec2 to = CellPoint(move->cell);
        for (int turn = 0; turn < move->turns; ++turn)
        {
            TapAt(from);
            Wait(0.15);
        }
        Drag(from, to, 0.6);
    }

private:
    struct Move
    {
        int slot;
        int turns;
        Int2 cell;
    };

    static std::optional<Move> BestMove(const std::function<bool(Int2)>& mayFill)
    {
        std::set<std::pair<int, int>> free;
        for (const Ref<Slot>& slot : Grid().Slots())
            if (slot->IsEmpty() && mayFill(slot->worldPos))
                free.insert({slot->worldPos.x, slot->worldPos.y});
        const auto isFree = [&](Int2 cell) { return free.contains({cell.x, cell.y}); };
        const auto snugness = [&](Int2 cell) {
            int walls = 0;
            for (const Int2 side : {Int2(1, 0), Int2(-1, 0), Int2(0, 1), Int2(0, -1)})
                walls += !isFree(cell + side);
            return 3 * walls - (cell.y + 5);
        };

        std::optional<Move> best;
        int bestWorth = 0;
        for (int slot = 0; slot < 3; ++slot)
        {
            std::vector<Int2> offsets = Tray(slot).SpawnedShape()->Offsets();
            for (int turns = 0; turns < 4; ++turns)
            {
                for (const auto& [x, y] : free)
                {
                    const Int2 cell(x, y);
                    if (!std::ranges::all_of(offsets, [&](Int2 offset) { return isFree(cell + offset); }))
                        continue;
                    int worth = -turns;
                    for (const Int2 offset : offsets)
                        worth += snugness(cell + offset);
                    if (best && worth <= bestWorth)
                        continue;
                    best = {slot, turns, cell};
                    bestWorth = worth;
                }
                for (Int2& offset : offsets)
                    offset = {offset.y, -offset.x};
            }
        }
        return best;
    }
};

TEST_F(VizerAziVizor, ATidyPlayerWinsSolo)
{
    StartMatch("dechets", VezivuvGameMode::Solo);
    ReachTheSoloGoal([this] { Play(); });
    EXPECT_GT(CountAnalytics("VizerAziVizor_LineDestroy"), 10);
    WaitUntil([] { return Game().CurrentReservoirValue() >= 20; }, "the reservoir is nearly full", 60);
    Screenshot("arcade/blocks");
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(VizerAziVizor, ShapesTurnLandOrFlyBackAndTheBroomAndTheReservoirCostLives)
{
    StartMatch("dechets", VezivuvGameMode::Challenge);
    const Ref<Shape> shape = Tray(0).SpawnedShape();
    const float angle = shape->GetObject().Euler().z;
    TapAt(TrayPoint(0));
    EXPECT_NEAR(AngleBetween(angle, shape->GetObject().Euler().z), -90, 0.1);

    // Halfway between cells, every block still gets one of its own.
    const int size = static_cast<int>(shape->Offsets().size());
    Carry(0, {0.5f, 0.5f});
    Step(2);
    EXPECT_EQ(BlocksInGrid(), size);
    EXPECT_EQ(Score(), size);

    const Ref<Shape> next = Tray(0).SpawnedShape();
    const SpriteRenderer& square = *next->GetObject().GetInChildren<Block>()->sr;
    const Color color = square._color;
    for (const Vec2 badPlace : {Vec2(0.5f, 0.5f), Vec2(5, 0)})
    {
        Carry(0, badPlace);
        EXPECT_LT(square._color.g, 0.1f);
        Wait(0.8);
        EXPECT_EQ(square._color, color);
        EXPECT_EQ(BlocksInGrid(), size);
    }

    // A long press that wanders onto a shape picks it up too.
    PressAt(CellPoint({0, 4}));
    Wait(1.1);
    MoveTo(TrayPoint(0));
    MoveTo(CellPoint({-2, -3}));
    Step(3);
    Screenshot("arcade/blocks-drag");
    EXPECT_TRUE(next->isDragged);
    Release();

    Tap("Page/Reset");
    Wait(0.7);
    EXPECT_EQ(BlocksInGrid(), 0);
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 2);

    WaitUntil([] { return Match().CurrentSoloLifeCount() == 1; }, "the reservoir overflows", 60);
    EXPECT_EQ(Game().CurrentReservoirValue(), 0);
    EXPECT_EQ(WaitForOutcome(60), EndGameOutcome::LOSE);
}

TEST_F(VizerAziVizor, ADuelTakesTheHeldShapeAndStopsTheReservoir)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    PlayUntil([] { return Match().CurrentTimer() < 40; }, [this] { Play(); });
    const Ref<Shape> held = Tray(1).SpawnedShape();
    PressAt(TrayPoint(1));
    MoveTo(CellPoint({0, 2}));
    WaitUntil(MiniGame::GameInPause, "the duel starts");
    Release();
    const float reservoir = Game().CurrentReservoirValue();
    PlayUntil([] { return !MiniGame::GameInPause(); }, [] {});
    EXPECT_EQ(Game().CurrentReservoirValue(), reservoir);

    TapAt(CellPoint({0, 2}));
    Step(2);
    EXPECT_EQ(Tray(1).SpawnedShape(), held);
    EXPECT_EQ(Read(RoomPath() + "/users/" + PlayerId() + "/score"), Value(Score()));
}

TEST_F(VizerAziVizor, AQuickDragPlacesItsShapeWithoutTurningTheNext)
{
    StartMatch("dechets", VezivuvGameMode::Challenge);
    Drag(TrayPoint(2), CellPoint({0, 0}), 0.2);
    Step(2);
    EXPECT_GT(BlocksInGrid(), 0);
    EXPECT_EQ(TimesPlayed("PieceTurn"), 0);
}

TEST_F(VizerAziVizor, InMultiAnOverflowSmokesAndCostsTenPoints)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    std::optional<float> scoreAtOverflow;
    Game().OnReservoirFullyCompleted.Add(*this, [&] { scoreAtOverflow = Score(); });
    const auto& gauge = *World::Get().Find<BlockPuzzle_ReservoirDisplay>();
    // Leaving the right column and the bottom row alone, the player never clears a line.
    const auto isCareless = [this] { Play([](Int2 cell) { return cell.x < 4 && cell.y > -5; }); };
    PlayUntil([] { return Game().CurrentReservoirValue() >= 20; }, isCareless);
    EXPECT_GT(gauge._smokeParticles->_settings.rate, 5);

    PlayUntil([&] { return scoreAtOverflow.has_value(); }, isCareless);
    ASSERT_TRUE(scoreAtOverflow);
    Wait(0.3);
    EXPECT_EQ(Score(), *scoreAtOverflow - 10);
    EXPECT_EQ(gauge._fillImage->_fillAmount, 0);
}

TEST_F(VizerAziVizor, MultiIsAClosePlay)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    KeepUpWithTheBot([this] { Play(); });
}
} // namespace
} // namespace tov::blocks
