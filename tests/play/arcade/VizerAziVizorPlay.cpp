/*
 * Plays the block puzzle by dragging and tapping on screen, then checks the blocks, score, lives
 * and reservoir that result. The fixture takes its screen points from ShapePlayer, so shapes
 * carried by hand and those the automatic player moves aim the same way. Long stretches are left
 * to that player, and a test can confine it to certain cells by passing a predicate to Play. The
 * reservoir goes on filling when nobody plays, which several tests use to reach an overflow by
 * waiting.
 */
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
#include "play/arcade/ShapePlayer.h"

namespace tov::blocks
{
namespace
{
class VizerAziVizor : public ArcadePlaythrough
{
protected:
    static BlockPuzzleManager& Game() { return ShapePlayer::Game(); }
    static GridController& Grid() { return ShapePlayer::Grid(); }
    static BlockSpawner& Tray(int slot) { return ShapePlayer::Tray(slot); }
    static Vec2 TrayPoint(int slot) { return ShapePlayer::TrayPoint(slot); }
    static Vec2 CellPoint(Vec2 cell) { return ShapePlayer::CellPoint(cell); }
    static auto BlocksInGrid() { return std::ranges::count(Grid().Slots(), false, &Slot::IsEmpty); }
    void Carry(int slot, Vec2 cell) { Drag(TrayPoint(slot), CellPoint(cell), 0.6); }

    void Play(const std::function<bool(Int2)>& mayFill = [](Int2) { return true; }) { _player(mayFill); }

private:
    ShapePlayer _player{*this, Reaction};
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

    // The tray has been refilled by now, so this is another shape than the one just placed.
    const Ref<Shape> next = Tray(0).SpawnedShape();
    const SpriteRenderer& square = *next->GetObject().GetInChildren<Block>()->sr;
    const Color color = square._color;
    // The first place is covered by the shape dropped there before, and the second lies one column
    // beyond the grid, whose last column is x = 4. Over either, the block loses its green; let go,
    // it flies back and regains its colour.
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
    // The reset has cost the first of three lives. The overflow below takes the second.
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 2);

    WaitUntil([] { return Match().CurrentSoloLifeCount() == 1; }, "the reservoir overflows", 60);
    EXPECT_EQ(Game().CurrentReservoirValue(), 0);
    // Nobody plays, so the reservoir has to fill once more to take the last life, which needs more
    // than the default limit of 20 seconds.
    EXPECT_EQ(WaitForOutcome(60), EndGameOutcome::LOSE);
}

TEST_F(VizerAziVizor, ADuelTakesTheHeldShapeAndStopsTheReservoir)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    PlayUntil([] { return Match().CurrentTimer() < 40; }, [this] { Play(); });
    const Ref<Shape> held = Tray(1).SpawnedShape();
    // The shape is kept in hand until the duel starts, and let go only when the game is already
    // paused.
    PressAt(TrayPoint(1));
    MoveTo(CellPoint({0, 2}));
    WaitUntil(MiniGame::GameInPause, "the duel starts");
    Release();
    const float reservoir = Game().CurrentReservoirValue();
    // The empty turn places no shape, while PlayUntil itself still taps through the duel.
    PlayUntil([] { return !MiniGame::GameInPause(); }, [] {});
    EXPECT_EQ(Game().CurrentReservoirValue(), reservoir);

    TapAt(CellPoint({0, 2}));
    Step(2);
    // The same shape is back in its tray: letting go during the pause neither placed it nor dealt
    // a new one.
    EXPECT_EQ(Tray(1).SpawnedShape(), held);
    EXPECT_EQ(Read(RoomPath() + "/users/" + PlayerId() + "/score"), Value(Score()));
}

TEST_F(VizerAziVizor, AQuickDragPlacesItsShapeWithoutTurningTheNext)
{
    StartMatch("dechets", VezivuvGameMode::Challenge);
    // A third of the time that Carry takes, yet it must count as a drag and not as a tap that
    // turns a shape.
    Drag(TrayPoint(2), CellPoint({0, 0}), 0.2);
    Step(2);
    EXPECT_GT(BlocksInGrid(), 0);
    EXPECT_EQ(TimesPlayed("PieceTurn"), 0);
}

TEST_F(VizerAziVizor, InMultiAnOverflowSmokesAndCostsTenPoints)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    std::optional<float> scoreAtOverflow;
    // The score is noted as the event fires, before the ten points come off, so that the check
    // below has its starting value.
    Game().OnReservoirFullyCompleted.Add(*this, [&] { scoreAtOverflow = Score(); });
    const auto& gauge = *World::Get().Find<BlockPuzzle_ReservoirDisplay>();
    // Leaving the right column and the bottom row alone, the player never clears a line.
    const auto isCareless = [this] { Play([](Int2 cell) { return cell.x < 4 && cell.y > -5; }); };
    PlayUntil([] { return Game().CurrentReservoirValue() >= 20; }, isCareless);
    EXPECT_GT(gauge._smokeParticles->_settings.rate, 5);

    // The player stops, so that no shape of its scores while the setback shows; the reservoir fills on by itself.
    PlayUntil([&] { return scoreAtOverflow.has_value(); }, [] {});
    // PlayUntil also returns when the match ends, and then the optional could still be empty.
    ASSERT_TRUE(scoreAtOverflow);
    Wait(0.3);
    EXPECT_EQ(Score(), *scoreAtOverflow - 10);
    // Emptied, though its timer may have let in one drop since.
    EXPECT_LE(gauge._fillImage->_fillAmount, 1.f / 24);
}

TEST_F(VizerAziVizor, MultiIsAClosePlay)
{
    StartMatch("dechets", VezivuvGameMode::Multi);
    KeepUpWithTheBot([this] { Play(); });
}
} // namespace
} // namespace tov::blocks
