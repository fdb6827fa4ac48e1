/*
 * Builds the slide tutorial's screen and collects the slide sets it can show. The sets come from
 * the registered game ids and the pictures found under each, with the arena's slides standing in
 * for a game that has none. BuildSlideTutorial lays out the page and hands its parts to the
 * component, but selects nothing: that waits for Initialize.
 */
#include "engine/assets/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/MiniGame_SlideTutorial.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;
using SlideSet = MiniGame_SlideTutorial::TutorialInformations;

// The pictures "<type>_0", "<type>_1"... of one owner's slides: a game's, or the arena's.
SlideSet FindSlides(std::string_view owner, std::string_view type)
{
    SlideSet set{.ID = {}, .Slides = {}, .ID_TRANSLATION = fmt::format("p_slides_{}_{}_", owner, type)};
    // The set's size is the next index to look for, so the first missing picture ends the set:
    // with 0, 1 and 3 present, two slides are found. The other fields keep their defaults, so
    // these slides have no clip and their captions sit at LOW.
    while (SpritePtr picture = Assets::Get().Sprite(fmt::format("slides/{}/{}_{}", owner, type, set.Slides.size())))
        set.Slides.push_back({.SlideSprite = std::move(picture)});
    return set;
}

std::vector<SlideSet> FindEverySet()
{
    std::vector<SlideSet> sets;
    for (const std::string& gameId : minigame::RegisteredIds())
    {
        for (const char* type : {"solo", "multi"})
        {
            SlideSet set = FindSlides(gameId, type);
            if (set.Slides.empty())
                set = FindSlides("arena", type);
            // The id is the game's even for the arena's slides, because SelectTutorial searches by
            // game id and type.
            set.ID = gameId + "_" + type;
            sets.push_back(std::move(set));
        }
    }
    return sets;
}
} // namespace

void BuildSlideTutorial(Object& object)
{
    auto& tutorial = kit::Box(object).Add<MiniGame_SlideTutorial>();
    // The ids are read as the screen is built, so a game must be registered before then to have
    // its slides here.
    tutorial._slidesInformations = FindEverySet();
    tutorial._activeSlideSprite = kit::SpriteNamed("arena/dot_on");
    tutorial._deactiveSlideSprite = kit::SpriteNamed("arena/dot_off");

    const auto screen = kit::Screen(object, "Slides", kit::order::Counters + 10);
    screen.Backdrop();
    const kit::Box page = screen.Area("Page").CenterOn(Align::Center, {}, Canvas::DesignSize);
    page.Add<kit::PopIn>();
    const kit::Box panel = page.Panel("Panel").Stretch({40, 190, 40, 80});
    panel.Ribbon("Title", "p_slides_title", Tone::Blue).CenterOn(Align::Top, {0, -6}, {660, 140});
    panel.CloseButton()
        .CenterOn(Align::TopRight, {-40, -16}, {108, 112})
        .OnClick(tutorial, &MiniGame_SlideTutorial::Close);

    const kit::Box tabs = panel.Row("Tabs").Dock(Edge::Top, 100, {70, 96});
    // The reference captured is to the component itself, not to something local to this function,
    // so it still holds when the tab is clicked later.
    tutorial._soloButton =
        tabs.Tab("Solo", "p_matchmaker_solo").OnClick(tutorial, [&tutorial] { tutorial.SelectTutorial("solo"); });
    tutorial._multiButton =
        tabs.Tab("Multi", "p_matchmaker_multi").OnClick(tutorial, [&tutorial] { tutorial.SelectTutorial("multi"); });

    const kit::Box frame = page.Shape("Frame", palette::White, 28).CenterOn(Align::Bottom, {0, 1020}, {900, 960});
    tutorial._slideImage = frame.Picture("Picture", {}).Stretch(20);
    tutorial._slideGifImage = frame.Picture("Video", {}).Stretch(20).Hidden();
    const kit::Box hint = frame.Pill("SwipeHint").CenterOn(Align::Bottom, {0, 70}, {620, 68}).Hidden();
    hint.Label("Text", Style::Caption, "p_slides_swipe");
    hint.Add<kit::FadeIn>();
    tutorial._tutorialTypeFeedback = hint;
    tutorial._hand = frame.Icon("Hand", "ui/hand", 160);

    // This place is provisional: ShowCaption sets the height for each slide, 360 for the default
    // LOW.
    const kit::Box caption = page.Area("Caption").CenterOn(Align::Bottom, {}, {900, 220});
    tutorial._slideTextContainer = caption;
    caption.Card("Card");
    tutorial._slideText = caption.Label("Text", Style::Body).Stretch({36, 12, 36, 20});

    // With no spacing, five dots of 125 take 625 of the 640 available.
    tutorial._slidesProgressionHolder = page.Row("Dots", 0).CenterOn(Align::Bottom, {0, 176}, {640, 125});
    tutorial._leftSwipeButton =
        page.IconButton("Previous", "ui/arrow_left", Tone::Blue).CenterOn(Align::Bottom, {-384, 176}, {132, 124});
    tutorial._rightSwipeButton =
        page.IconButton("Next", "ui/arrow_right", Tone::Blue).CenterOn(Align::Bottom, {384, 176}, {132, 124});
}
} // namespace tov
