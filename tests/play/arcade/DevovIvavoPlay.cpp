#include "engine/render/Camera.h"
#include "engine/ui/WorldText.h"
#include "game/arena/hud/Arena_UIFlashWarning.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoBinController.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObjectMatcher.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoWaveController.h"
#include "play/arcade/ArcadePlaythrough.h"

namespace tov::ocean
{
namespace
{
using Waste = MiniGame_DevovIvavoObject;

class DevovIvavo : public ArcadePlaythrough
{
protected:
    static MiniGame_DevovIvavoManager& Game() { return *MiniGame_DevovIvavoManager::Instance(); }
    static bool IsSeaCalm() { return !Game()._waveController->WaveStarted(); }
    static Vec2 PointAt(const Object& object) { return Game()._gameplayCamera->WorldToScreen(object.Position()); }
    static std::string Countdown() { return MiniGame_DevovIvavoBinController::Instance()->_timerText->Text(); }

    static Ref<Waste> FindWaste(const std::function<bool(const Waste&)>& matches)
    {
        for (Waste* waste : World::Get().FindAll<Waste>())
            if (matches(*waste))
                return waste;
        return nullptr;
    }
    static Ref<Waste> FindAfloat(const std::string& kind = {}, bool same = false)
    {
        return FindWaste(
            [&](const Waste& waste) { return !waste.InMatcher() && (waste.TemplateReference() == kind) == same; });
    }

    void StartOnACalmSea(VezivuvGameMode mode)
    {
        StartMatch("devov_ivavo", mode);
        WaitUntil(IsSeaCalm, "the first wave has gone");
        Wait(0.5);
    }
    void DoubleTap(Ref<Waste> waste) { DoubleTapAt(PointAt(waste->GetObject())); }
    void CarryToMatcher(Ref<Waste> waste)
    {
        Drag(PointAt(waste->GetObject()), PointAt(MiniGame_DevovIvavoObjectMatcher::Instance()->GetObject()), 0.5);
    }

    // Sends any object in, then searches for its twin. In the bin, taps five times a second.
    void Play()
    {
        if (Game().IsOnBinGameplay())
        {
            TapAt({270, 400});
            Wait(0.1);
            return;
        }
        if (!IsSeaCalm())
            return;
        const bool isSearching = _waiting && _waiting->InMatcher();
        const double ready = Time::Now() + (isSearching ? 2.5 * Reaction : Reaction);
        const auto isInterrupted = [] { return MiniGame::GameInPause() || Game().IsOnBinGameplay(); };
        WaitUntil([&] { return isInterrupted() || Time::Now() >= ready; }, "the player has looked");
        if (isInterrupted())
            return;
        const Ref<Waste> next =
            isSearching && _waiting ? FindAfloat(_waiting->TemplateReference(), true) : FindAfloat();
        if (!next)
            return;
        DoubleTap(next);
        if (next && next->InMatcher())
            _waiting = isSearching ? nullptr : next;
    }

private:
    Ref<Waste> _waiting;
};

TEST_F(DevovIvavo, AQuickEyeWinsSolo)
{
    StartMatch("devov_ivavo", VezivuvGameMode::Solo);
    ReachTheSoloGoal([this] { Play(); });
    WaitUntil([] { return Game().Cleanliness() < 30; }, "the sea is dirty", 90);
    Screenshot("arcade/ocean-dirty");
    EXPECT_GT(Game().Config().StartingPairCount, Game()._configs.front().StartingPairCount);
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(DevovIvavo, APairScoresByItsStreakAndAMismatchIsThrownBack)
{
    StartOnACalmSea(VezivuvGameMode::Challenge);
    EXPECT_EQ(World::Get().FindAll<Waste>().size(), 12);
    for (const float score : {1, 1 + 2})
    {
        const Ref<Waste> first = FindAfloat();
        CarryToMatcher(first);
        CarryToMatcher(FindAfloat(first->TemplateReference(), true));
        Wait(0.4);
        Screenshot("arcade/ocean-pair");
        Wait(2.2);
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
    DoubleTap(left);
    DoubleTap(right);
    DoubleTap(FindAfloat());
    EXPECT_EQ(std::ranges::count(World::Get().FindAll<Waste>(), true, &Waste::InMatcher), 2);
    Wait(2);
    EXPECT_FALSE(FindWaste(&Waste::InMatcher));
    EXPECT_GT(left->GetObject().Position().y, -5);
    EXPECT_LT(Game().Cleanliness(), cleanliness - 5);
    EXPECT_EQ(Score(), 3);
}

TEST_F(DevovIvavo, TenPairsOpenTheBinWhichPaysOnlyWhenEmptied)
{
    StartOnACalmSea(VezivuvGameMode::Challenge);
    const auto isBinOpen = [] { return Game().IsOnBinGameplay(); };
    PlayUntil(isBinOpen, [this] { Play(); });
    Step();
    EXPECT_EQ(Countdown(), "05");
    PlayUntil(std::not_fn(isBinOpen), [this] { Play(); });
    Wait(1.5);
    EXPECT_EQ(Score(), 55 + 20 * 2 + 100);

    // The next level's first wave sweeps every object away and brings its own.
    const MiniGame_DevovIvavoSettings* firstLevel = &Game().Config();
    PlayUntil([&] { return &Game().Config() != firstLevel; }, [this] { Play(); });
    std::vector<Ref<Waste>> oldWaste;
    for (Waste* waste : World::Get().FindAll<Waste>())
        oldWaste.push_back(waste);
    WaitUntil(std::not_fn(IsSeaCalm), "the wave comes", 1);
    WaitUntil(IsSeaCalm, "the wave has gone");
    EXPECT_TRUE(std::ranges::none_of(oldWaste, [](const Ref<Waste>& waste) { return static_cast<bool>(waste); }));
    EXPECT_EQ(std::ssize(World::Get().FindAll<Waste>()), 2 * Game().Config().StartingPairCount);

    PlayUntil(isBinOpen, [this] { Play(); });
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
    WaitUntil([] { return Match().GameStarted() && Game().Started(); }, "play starts");
    Wait(0.7);
    Screenshot("arcade/ocean-wave");
    KeepUpWithTheBot([this] { Play(); });
}
} // namespace
} // namespace tov::ocean
