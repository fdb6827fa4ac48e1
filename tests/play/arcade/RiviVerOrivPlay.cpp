#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCell.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFillProgressionDisplay.h"
#include "play/arcade/ArcadePlaythrough.h"

namespace tov::memory
{
namespace
{
using Cell = MiniGame_MemoryCell;
using Marker = MiniGame_MemoryCellFillProgressionDisplay;

class RiviVerOriv : public ArcadePlaythrough
{
protected:
    static std::vector<Cell*> Cards() { return World::Get().FindAll<Cell>(); }
    static bool ShowsPet(const Cell* card) { return card->_animalImage->GetObject().IsActive(); }
    static bool IsOpen(const Cell* card) { return card->_button->IsInteractable(); }
    static auto PetsShown() { return std::ranges::count_if(Cards(), ShowsPet); }

    // Remembers the pets that show, and taps one that matches the enlarged marker.
    void Play()
    {
        for (Cell* card : Cards())
            if (ShowsPet(card))
                _seen[card->Life().slot] = card->_animalImage->GetSprite();
        for (const Marker* marker : World::Get().FindAll<Marker>())
        {
            if (marker->GetObject().Scale().x < 1.1f)
                continue;
            for (Cell* card : Cards())
            {
                if (!IsOpen(card) || _seen[card->Life().slot] != marker->_petImage->GetSprite())
                    continue;
                const Vec2 point = PointOf(card->GetObject());
                Wait(Reaction);
                TapAt(point);
                return;
            }
        }
        if (Cards().empty())
            _seen.clear();
    }

    void TapABlank()
    {
        WaitUntil([] { return std::ranges::any_of(Cards(), IsOpen); }, "the cards have turned over");
        const std::vector<Cell*> cards = Cards();
        TapAt(PointOf((*std::ranges::find(cards, false, &Cell::Usable))->GetObject()));
    }

private:
    std::map<std::uint32_t, SpritePtr> _seen;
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
    EXPECT_EQ(Score(), (3 + 4 + 5) * 5 + 3 * 30);
    EXPECT_EQ(CountAnalytics("ArenaLevelCompleted"), 3);

    TapABlank();
    Wait(0.65);
    Screenshot("arcade/pets-mistake");
    EXPECT_EQ(PetsShown(), 4);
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
