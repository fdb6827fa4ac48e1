/*
 * Checks the slide tutorial in three ways: paging through it as opened from a hub card, showing a
 * clip in place of a picture, and going through the slides of each registered game. The first test
 * takes the player's route through the hub, while the others build the tutorial straight into the
 * scene.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/MiniGame_SlideTutorial.h"
#include "game/services/TranslationManager.h"
#include "play/arena/ArenaPlaythrough.h"

namespace tov
{
namespace
{
class Slides : public ArenaPlaythrough
{
protected:
    // The returned reference is good only until the tutorial is closed.
    MiniGame_SlideTutorial& Open(const std::string& gameId, bool hasMulti)
    {
        auto& tutorial = Instantiate<MiniGame_SlideTutorial>(BuildSlideTutorial, Scene(), "SlideTutorial");
        tutorial.Initialize(gameId, hasMulti);
        Wait(0.5);
        return tutorial;
    }

    // Negative pixels drag to the left, towards the next slide: -100 goes from x 270 to 170.
    void Swipe(float pixels, double seconds) { Drag({270, 500}, {270 + pixels, 500}, seconds); }
};

TEST_F(Slides, TheyArePagedByArrowsDotsAndSwipes)
{
    StartOnIsland(Regular());
    OpenHub();
    ScrollToCard("abeilles");
    Tap(Card("abeilles") + "/Help");
    Wait(0.5);
    const MiniGame_SlideTutorial& tutorial = *World::Get().Find<MiniGame_SlideTutorial>();
    Screenshot("arena/slides-0");
    // Previous must do nothing on the first slide. If it wrapped round to the last one, Next would
    // lead back to 0 and not to 1.
    Tap("Slides/Previous");
    Tap("Slides/Next");
    EXPECT_EQ(tutorial.CurrentSlideIndex(), 1);
    Screenshot("arena/slides-1");

    // Neither of these turns the page: the first is quick but only 40 pixels long, the second is
    // long enough but takes half a second.
    Swipe(-40, 0.1);
    Swipe(-100, 0.5);
    EXPECT_EQ(tutorial.CurrentSlideIndex(), 1);
    Swipe(-42, 0.1);
    Swipe(-100, 0.1);
    EXPECT_EQ(TextOf("Slides/Caption/Text"), Translate("p_slides_abeilles_solo_2"));
    EXPECT_EQ(CountAnalytics("UITutorialLastPageOpened"), 1);
    Screenshot("arena/slides-2");

    Tap("Slides/Multi");
    Screenshot("arena/slides-multi-0");
    Tap("Slides/Dot1");
    EXPECT_EQ(TextOf("Slides/Caption/Text"), Translate("p_slides_arena_multi_1"));
    EXPECT_FALSE(IsShown("SwipeHint"));
    Screenshot("arena/slides-multi-1");
    Tap("Slides/Close");
    EXPECT_FALSE(World::Get().Find<MiniGame_SlideTutorial>());

    // A game without duels dims its tab.
    ScrollToCard("vaz_urudeda");
    Tap(Card("vaz_urudeda") + "/Help");
    Wait(0.5);
    EXPECT_FALSE(World::Get().Find<MiniGame_SlideTutorial>()->_multiButton->IsInteractable());
    Screenshot("arena/slides-no-duel");
}

TEST_F(Slides, AClipPlaysButNeverCoversTheSlideShownSince)
{
    StartOnIsland(Regular());
    MiniGame_SlideTutorial& tutorial = Open("abeilles", true);
    for (auto& set : tutorial._slidesInformations)
        set.Slides.front().SlideClip = "video/house_ad";
    tutorial.SelectTutorial("solo");
    // Moves on at once, then waits a second, so that a clip arriving late would be caught covering
    // the second slide.
    tutorial.SlideUp();
    Wait(1);
    EXPECT_FALSE(IsShown("Frame/Video"));
    Tap("Slides/Previous");
    WaitFor("Frame/Video");
    EXPECT_FALSE(IsShown("Frame/Picture"));
}

TEST_F(Slides, EveryGameHasThemAndEachFitsItsText)
{
    StartOnIsland(Regular());
    for (const std::string& gameId : minigame::RegisteredIds())
    {
        MiniGame_SlideTutorial& tutorial = Open(gameId, true);
        EXPECT_TRUE(tutorial._slideImage->GetSprite()) << gameId;
        // Loops over a copy of the list, so that a tap which alters the holder's children cannot
        // upset the iteration.
        for (const Object* dot : std::vector(tutorial._slidesProgressionHolder->Children()))
        {
            Tap(*dot);
            // A text that still starts with "p_" is a bare key, such as p_slides_abeilles_solo_2,
            // and so has no translation.
            EXPECT_FALSE(tutorial._slideText->Overflows() || tutorial._slideText->Text().starts_with("p_")) << gameId;
        }
        // Closed before the next one opens, so that the slide names lead to one tutorial at a
        // time.
        Tap("Slides/Close");
    }
}
} // namespace
} // namespace tov
