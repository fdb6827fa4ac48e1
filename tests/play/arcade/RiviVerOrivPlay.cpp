/*
 * Takes a card game through solo, challenge and multi matches, checking the board size, score,
 * lives and outcome. The fixture leaves sensible moves to a MemoryPlayer and keeps one deliberate
 * mistake for itself, in TapABlank. Each test plays until the board reaches a certain state, such
 * as its number of cards or whether one is open, and checks its numbers there.
 */
#include "engine/animation/Tweens.h"
#include "play/arcade/ArcadePlaythrough.h"
#include "play/arcade/MemoryPlayer.h"

namespace tov::memory
{
namespace
{
using Cell = MemoryPlayer::Cell;
using Marker = MemoryPlayer::Marker;

class RiviVerOriv : public ArcadePlaythrough
{
protected:
    static std::vector<Cell*> Cards() { return MemoryPlayer::Cards(); }
    static bool ShowsPet(const Cell* card) { return MemoryPlayer::ShowsPet(card); }
    static bool IsOpen(const Cell* card) { return MemoryPlayer::IsOpen(card); }
    static auto PetsShown() { return std::ranges::count_if(Cards(), ShowsPet); }

    void Play() { _player(); }

    void TapABlank()
    {
        WaitUntil([] { return std::ranges::any_of(Cards(), IsOpen); }, "the cards have turned over");
        // The vector needs a name because std::ranges::find returns an iterator into it; given a
        // temporary, it would return std::ranges::dangling, which cannot be dereferenced. At least
        // one card must have Usable false here, as the result is used without a test.
        const std::vector<Cell*> cards = Cards();
        TapAt(PointOf((*std::ranges::find(cards, false, &Cell::Usable))->GetObject()));
    }

private:
    MemoryPlayer _player{*this, Reaction};
};

TEST_F(RiviVerOriv, AGoodMemoryWinsSolo)
{
    StartMatch("animaux", VezivuvGameMode::Solo);
    EXPECT_EQ(Cards().size(), 9);
    ReachTheSoloGoal([this] { Play(); });
    PlayUntil([] { return PetsShown() >= 7 && !std::ranges::any_of(Cards(), IsOpen); }, [this] { Play(); });
    Wait(0.35);
    Screenshot("arcade/pets-shown");
    EXPECT_EQ(Cards().size(), 25);
    TapABlank();
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}

TEST_F(RiviVerOriv, AWrongCardShowsTheSolutionAndFallsBackAStage)
{
    StartMatch("animaux", VezivuvGameMode::Challenge);
    const auto isLaterGroup = [](const Marker* marker) {
        return marker->GetObject().SiblingIndex() == 1 && marker->GetObject().Scale().x > 1.14f;
    };
    PlayUntil([] { return Cards().size() == 16 && std::ranges::any_of(Cards(), IsOpen); }, [this] { Play(); });
    // Comes to 60 + 90 = 150, in step with the three completed levels counted next.
    EXPECT_EQ(Score(), (3 + 4 + 5) * 5 + 3 * 30);
    EXPECT_EQ(CountAnalytics("ArenaLevelCompleted"), 3);

    TapABlank();
    Wait(0.65);
    Screenshot("arcade/pets-mistake");
    EXPECT_EQ(PetsShown(), 4);
    // The life is still there while the solution shows; it is gone by the time the board of 9 is
    // dealt.
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 3);
    WaitUntil([] { return Cards().size() == 9; }, "the lower stage's board is dealt");
    EXPECT_EQ(Match().CurrentSoloLifeCount(), 2);
    EXPECT_EQ(std::ranges::count(Cards(), true, &Cell::Usable), 6);

    // Only the marker being looked for pulses.
    PlayUntil([&] { return std::ranges::any_of(World::Get().FindAll<Marker>(), isLaterGroup); }, [this] { Play(); });
    Wait(0.5);
    const std::vector<Marker*> markers = World::Get().FindAll<Marker>();
    EXPECT_FALSE(tween::IsRunning(*markers[0]->_borderImage));
    EXPECT_TRUE(tween::IsRunning(*markers[1]->_borderImage));
}

TEST_F(RiviVerOriv, MultiStartsOnTheSecondStageAndIsAClosePlay)
{
    StartMatch("animaux", VezivuvGameMode::Multi);
    WaitUntil([] { return !Cards().empty(); }, "the board is dealt");
    EXPECT_EQ(Cards().size(), 16);
    KeepUpWithTheBot([this] { Play(); });
    EXPECT_EQ(TimesPlayed("CardMistake"), 0);
}
} // namespace
} // namespace tov::memory
