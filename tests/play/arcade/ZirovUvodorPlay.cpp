/*
 * Plays the fruit game and checks its scoring, combo, lives and the trees in the background. A
 * FruitPlayer handles whole matches; where a press must be well or badly timed, a test waits for a
 * fruit at a chosen distance from its target and presses that fruit's type. The combo test is one
 * running account, in which each expected score builds on the one before.
 */
#include "engine/ui/Label.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "play/arcade/ArcadePlaythrough.h"
#include "play/arcade/FruitPlayer.h"

namespace tov::fruits
{
namespace
{
using Fruit = FruitPlayer::Fruit;

class ZirovUvodor : public ArcadePlaythrough
{
protected:
    static Ref<Fruit> FindFruit(const std::function<bool(const Fruit&)>& matches)
    {
        return FruitPlayer::FindFruit(matches);
    }

    // The distance decides how good the press that follows will be: the combo test gains points at
    // 0.3 and at 1.1, and loses some at 2. The wait reports no more than that such a fruit exists,
    // so the same search is run again to fetch it.
    Ref<Fruit> WaitForFruitWithin(float distance)
    {
        const auto isNear = [=](const Fruit& fruit) {
            return fruit.IsFlying() && fruit.GetDistanceWithTarget() < distance;
        };
        WaitUntil([&] { return static_cast<bool>(FindFruit(isNear)); }, "a fruit is near its target");
        return FindFruit(isNear);
    }

    static MiniGame_ZirovUvodorLoader& Game() { return FruitPlayer::Game(); }
    static float MusicPitch() { return Audio_Manager::Instance()->_source->_pitch; }
    // The last word written out, rather than drawn.
    static std::string Word()
    {
        // Inactive objects are included so that the word can still be read while its label is
        // hidden.
        return WordDisplayer::Instance()->wordStringObject->GetInChildren<Label>(Inactive::Include)->Text();
    }

    void Press(FruitType type) { _player.Press(type); }
    void Play() { _player(); }

private:
    FruitPlayer _player{*this};
};

TEST_F(ZirovUvodor, ASteadyHandWinsSolo)
{
    StartMatch("fruits", VezivuvGameMode::Solo);
    EXPECT_EQ(Word(), Translate(MiniGame_ZirovUvodorLoader::LEVEL_TEXT, 1));
    WaitUntil([] { return World::Get().FindObject("Trees")->ChildCount() == 1; }, "the tree grows");
    // The Ref turns false once its object is destroyed, which is how the test sees below that this
    // very tree has gone.
    const Ref<Object> firstTree = &World::Get().FindObject("Trees")->Child(0);
    // The old tree fades out as the new one fades in.
    PlayUntil([this] { return CountAnalytics("ArenaLevelCompleted") == 1; }, [this] { Play(); });
    Wait(0.5);
    EXPECT_EQ(World::Get().FindObject("Trees")->ChildCount(), 2);
    Wait(0.5);
    EXPECT_FALSE(firstTree);
    EXPECT_EQ(World::Get().FindObject("Trees")->ChildCount(), 1);

    ReachTheSoloGoal([this] { Play(); });
    WaitForFruitWithin(2.5f);
    Screenshot("arcade/fruits");
    EXPECT_GE(CountAnalytics("ArenaLevelCompleted"), 3);
    EXPECT_EQ(World::Get().FindObject("Trees")->ChildCount(), 1);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(ZirovUvodor, StopsAndCatchesBuildAComboThatEachLostFruitBreaksOnce)
{
    StartMatch("fruits", VezivuvGameMode::Challenge);
    const float pitch = MusicPitch();
    Press(WaitForFruitWithin(0.3f)->Type());
    Step(2);
    EXPECT_EQ(Score(), 14);
    EXPECT_FALSE(IsShown("Combo"));
    EXPECT_GT(MusicPitch(), pitch);

    WaitUntil([] { return static_cast<bool>(FindFruit(&Fruit::IsDropping)); }, "the fruit drops");
    TapAt(PointOf(FindFruit(&Fruit::IsDropping)->GetObject()));
    Step(2);
    EXPECT_EQ(Score(), 14 + 11);
    EXPECT_EQ(TextOf("Combo/Count"), "2");
    EXPECT_EQ(Word(), "x2");
    EXPECT_GT(Game().SpeedFactor(), 1);

    Press(WaitForFruitWithin(1.1f)->Type());
    Step(2);
    EXPECT_EQ(Score(), 25 + 5 + 2);
    EXPECT_EQ(Word(), "x3");

    // Too far from the target: the press costs 15 points and a life, ends the combo and brings the
    // speed back to 1. The score goes from 32 to 17.
    Press(WaitForFruitWithin(2)->Type());
    Step(2);
    EXPECT_EQ(Score(), 32 - 15);
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 2);
    EXPECT_FALSE(IsShown("Combo"));
    EXPECT_EQ(Game().SpeedFactor(), 1);

    // A press while a lost fruit fades costs nothing more. No other fruit may come to take that press.
    const FruitType lost = WaitForFruitWithin(1)->Type();
    Game().SpawnFruit.Clear();
    WaitUntil([] { return Match().CurrentSoloLifeCount() == 1; }, "the fruit is lost");
    Press(lost);
    Step(2);
    // The 17 points from before, less 15 for the lost fruit. The late press has taken nothing
    // more.
    EXPECT_EQ(Score(), 2);
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 1);
}

TEST_F(ZirovUvodor, MultiIsAClosePlay)
{
    StartMatch("fruits", VezivuvGameMode::Multi);
    KeepUpWithTheBot([this] { Play(); });
}
} // namespace
} // namespace tov::fruits
