/*
 * Plays the ocean game with a scripted player and by hand, and checks its scoring, its bin, its
 * waves and the fouling of the sea. The fixture passes its searches and turns on to WastePlayer,
 * while its own helpers carry or double-tap objects into the matcher. Tests that handle single
 * objects first wait for a calm sea, since a wave sweeps the objects away. Objects are held by
 * Ref, which turns empty once its object is destroyed.
 */
#include "engine/render/Camera.h"
#include "engine/ui/WorldText.h"
#include "game/arena/hud/Arena_UIFlashWarning.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"
#include "play/arcade/ArcadePlaythrough.h"
#include "play/arcade/WastePlayer.h"

namespace tov::ocean
{
namespace
{
using Waste = WastePlayer::Waste;

class DevovIvavo : public ArcadePlaythrough
{
protected:
    static MiniGame_DevovIvavoManager& Game() { return WastePlayer::Game(); }
    static bool IsSeaCalm() { return WastePlayer::IsSeaCalm(); }
    static Vec2 PointAt(const Object& object) { return WastePlayer::PointAt(object); }
    // This is the text as the player sees it, in two digits, from "05" down to "00".
    static std::string Countdown() { return MiniGame_DevovIvavoBinController::Instance()->_timerText->Text(); }

    static Ref<Waste> FindWaste(const std::function<bool(const Waste&)>& matches)
    {
        return WastePlayer::FindWaste(matches);
    }
    // Given a kind, the search looks for another object of that kind when same is true, and for
    // one of a different kind when it is false.
    static Ref<Waste> FindAfloat(const std::string& kind = {}, bool same = false)
    {
        return WastePlayer::FindAfloat(kind, same);
    }

    void StartOnACalmSea(VezivuvGameMode mode)
    {
        StartMatch("devov_ivavo", mode);
        // The match opens with a wave, and objects picked before it has passed could be gone by
        // the time they are touched.
        WaitUntil(IsSeaCalm, "the first wave has gone");
        Wait(0.5);
    }
    void DoubleTap(Ref<Waste> waste) { DoubleTapAt(PointAt(waste->GetObject())); }
    void CarryToMatcher(Ref<Waste> waste)
    {
        Drag(PointAt(waste->GetObject()), PointAt(MiniGame_DevovIvavoObjectMatcher::Instance()->GetObject()), 0.5);
    }

    void Play() { _player(); }

private:
    WastePlayer _player{*this, Reaction};
};

TEST_F(DevovIvavo, AQuickEyeWinsSolo)
{
    StartMatch("devov_ivavo", VezivuvGameMode::Solo);
    ReachTheSoloGoal([this] { Play(); });
    // Nobody plays any more from here, so the sea gets dirty by itself. The goal is already
    // reached, so the match still ends as a win.
    WaitUntil([] { return Game().Cleanliness() < 30; }, "the sea is dirty", 90);
    Screenshot("arcade/ocean-dirty");
    EXPECT_GT(Game().Config().StartingPairCount, Game()._configs.front().StartingPairCount);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(DevovIvavo, APairScoresByItsStreakAndAMismatchIsThrownBack)
{
    StartOnACalmSea(VezivuvGameMode::Challenge);
    EXPECT_EQ(World::Get().FindAll<Waste>().size(), 12);
    // The second pair in a row pays 2 where the first paid 1, so the score reads 1 and then 3.
    for (const float score : {1, 1 + 2})
    {
        const Ref<Waste> first = FindAfloat();
        CarryToMatcher(first);
        CarryToMatcher(FindAfloat(first->TemplateReference(), true));
        Wait(0.4);
        Screenshot("arcade/ocean-pair");
        Wait(2.2);
        // By now the pair has been taken out of the game, which empties the Ref.
        EXPECT_FALSE(first);
        EXPECT_EQ(Score(), score);
    }

    // Dragged away again, an object frees its slot.
    const Ref<Waste> left = FindAfloat();
    DoubleTap(left);
    Wait(0.6);
    Drag(PointAt(left->GetObject()), {270, 500});
    EXPECT_FALSE(left->InMatcher());
    Wait(0.6);

    // A third object finds no slot while the wrong two wait.
    const float cleanliness = Game().Cleanliness();
    const Ref<Waste> right = FindAfloat(left->TemplateReference());
    // The order matters: these two different kinds fill both slots, so the third double tap must
    // leave the count at 2.
    DoubleTap(left);
    DoubleTap(right);
    DoubleTap(FindAfloat());
    EXPECT_EQ(std::ranges::count(World::Get().FindAll<Waste>(), true, &Waste::InMatcher), 2);
    Wait(2);
    EXPECT_FALSE(FindWaste(&Waste::InMatcher));
    // The wrong pair is thrown back into the sea and not destroyed. It costs more than 5 of
    // cleanliness and leaves the score at 3.
    EXPECT_GT(left->GetObject().Position().y, -5);
    EXPECT_LT(Game().Cleanliness(), cleanliness - 5);
    EXPECT_EQ(Score(), 3);
}

TEST_F(DevovIvavo, TenPairsOpenTheBinWhichPaysOnlyWhenEmptied)
{
    StartOnACalmSea(VezivuvGameMode::Challenge);
    const auto isBinOpen = [] { return Game().IsOnBinGameplay(); };
    PlayUntil(isBinOpen, [this] { Play(); });
    // One more step lets the countdown text be written after the bin opens.
    Step();
    EXPECT_EQ(Countdown(), "05");
    PlayUntil(std::not_fn(isBinOpen), [this] { Play(); });
    Wait(1.5);
    // Ten pairs in one streak pay 1 + 2 + ... + 10 = 55, their 20 objects pay 2 each in the bin,
    // and emptying it adds 100, which makes 195.
    EXPECT_EQ(Score(), 55 + 20 * 2 + 100);

    // The next level's first wave sweeps every object away and brings its own.
    const MiniGame_DevovIvavoSettings* firstLevel = &Game().Config();
    // A new level is recognised by the game using another settings object, so the addresses are
    // compared.
    PlayUntil([&] { return &Game().Config() != firstLevel; }, [this] { Play(); });
    std::vector<Ref<Waste>> oldWaste;
    for (Waste* waste : World::Get().FindAll<Waste>())
        oldWaste.push_back(waste);
    // The start of the wave is awaited first: the sea is still calm here, and waiting just for
    // calm would end at once, before anything was swept away.
    WaitUntil(std::not_fn(IsSeaCalm), "the wave comes", 1);
    WaitUntil(IsSeaCalm, "the wave has gone");
    EXPECT_TRUE(std::ranges::none_of(oldWaste, [](const Ref<Waste>& waste) { return static_cast<bool>(waste); }));
    EXPECT_EQ(std::ssize(World::Get().FindAll<Waste>()), 2 * Game().Config().StartingPairCount);

    PlayUntil(isBinOpen, [this] { Play(); });
    // This time nobody plays while the bin is open, so the countdown runs to "00" and the bin
    // fails.
    Wait(2.3);
    Screenshot("arcade/ocean-bin");
    WaitUntil(std::not_fn(isBinOpen), "the bin's time is up");
    EXPECT_EQ(Countdown(), "00");
    EXPECT_EQ(TimesPlayed("BinGameplayFail"), 1);
}

TEST_F(DevovIvavo, ALeftSeaFoulsUntilItCostsTheLifeButNotDuringAPause)
{
    StartOnACalmSea(VezivuvGameMode::Solo);
    Tap("BackFromGame");
    // The question about leaving pauses the game, so after 5 seconds the value must be exactly the
    // same and not merely close.
    const float cleanliness = Game().Cleanliness();
    Wait(5);
    EXPECT_EQ(Game().Cleanliness(), cleanliness);
    Tap("ConfirmQuit/Stay");

    WaitUntil([] { return Game().Cleanliness() < 20; }, "the sea is foul", 90);
    const Arena_UIFlashWarning& warning = *World::Get().Find<Arena_UIFlashWarning>();
    EXPECT_TRUE(warning.IsFlashing());
    EXPECT_EQ(World::Get().FindAll<Waste>().size(), 22);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::LOSE);
    EXPECT_FALSE(warning.IsFlashing());
}

TEST_F(DevovIvavo, MultiIsAClosePlay)
{
    StartMatch("devov_ivavo", VezivuvGameMode::Multi);
    // The match and the game inside it start separately, and play needs both.
    WaitUntil([] { return Match().GameStarted() && Game().Started(); }, "play starts");
    Wait(0.7);
    Screenshot("arcade/ocean-wave");
    KeepUpWithTheBot([this] { Play(); });
}
} // namespace
} // namespace tov::ocean
