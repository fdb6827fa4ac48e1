#include "engine/ui/UiTest.h"

#include "support/ScreenCheck.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Small screens, each with one fault of a kind that the newcomer met, and the same screen put right.
class ScreenCheck : public UiTest
{
protected:
    Rect& Panel(std::string name, Vec2 center, Vec2 size)
    {
        Rect& rect = Box(std::move(name), center, size);
        rect.GetObject().Add<Image>();
        return rect;
    }
    static Label& Text(Rect& parent, std::string name, std::string text)
    {
        return Rect::Of(parent.GetObject().AddChild(std::move(name))).GetObject().Add<Label>().SetText(std::move(text));
    }
    static Rect& Control(Rect& parent, std::string name, Vec2 center, Vec2 size)
    {
        Rect& rect = Rect::Of(parent.GetObject().AddChild(std::move(name))).Pin(Align::Center, center, size);
        rect.GetObject().Add<Image>();
        rect.GetObject().Add<Button>();
        return rect;
    }
};

TEST_F(ScreenCheck, APopupTallerThanTheScreenIsFoundAtTheEdgesThatItPasses)
{
    // A failure popup whose ribbon stands above the top and whose button sits on the bottom edge.
    Rect& popup = Panel("Popup", {0, -60}, {900, 2000});
    Rect& ribbon = Rect::Of(popup.GetObject().AddChild("Ribbon")).Pin(Align::Top, {0, 60}, {600, 140});
    ribbon.GetObject().Add<Image>();
    Text(ribbon, "Title", "So close!");
    Text(Control(popup, "Retry", {0, -870}, {600, 160}), "Caption", "Try again");
    const std::vector<std::string> faults = test::FindScreenFaults();
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("panel Canvas/Popup "), HasSubstr("off the bottom"))));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("panel Canvas/Popup/Ribbon "), HasSubstr("off the top"))));
    EXPECT_THAT(faults, Contains(AllOf(HasSubstr("control Canvas/Popup/Retry"), HasSubstr("off the bottom"))));

    popup.SetSize(900, 1700);
    Rect::Of(*Find("Retry")).Pin(Align::Center, {0, -700}, {600, 160});
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());
}

TEST_F(ScreenCheck, AControlOverAnotherTextAndANoticeOverAPanelAreFound)
{
    // The player-id line at the foot of the screen, and a button that grew over it.
    Rect& foot = Box("Foot", {0, -900}, {900, 60});
    Text(foot, "PlayerId", "GsD40vmG0r4rsoyMoMu2JEvHQ7hc");
    Rect& inventory = Box("Hud", {0, -820}, {600, 200});
    Text(Control(inventory, "Inventory", {0, 0}, {500, 200}), "Caption", "Inventory");
    // A notice that slid down over the build panel's item name, and an overlap of two free texts.
    Rect& build = Panel("Build", {0, 500}, {1000, 400});
    Text(build, "Name", "Bench").GetRect().Pin(Align::Top, {0, -20}, {600, 100});
    Rect& notice = Panel("Notice", {0, 620}, {1000, 200});
    Text(notice, "Title", "Your guide is waiting").GetRect().Pin(Align::Bottom, {0, 10}, {900, 90});
    Text(Box("Left", {-100, 0}, {500, 100}), "Words", "Seeds and flags");
    Text(Box("Right", {0, 20}, {500, 100}), "Words", "Tickets");

    EXPECT_THAT(test::FindScreenFaults(),
                ElementsAre(HasSubstr("Canvas/Hud/Inventory covers the text \"GsD40vmG0r4rsoyMoMu2JEvHQ7hc\""),
                            HasSubstr("Canvas/Notice covers the text \"Bench\" of Canvas/Build/Name"),
                            HasSubstr("\"Seeds and flags\" of Canvas/Left/Words runs into \"Tickets\"")));

    inventory.GetObject().SetLocalPosition({0, -700, 0});
    notice.GetObject().SetLocalPosition({0, 800, 0});
    Rect::Of(*Find("Right")).Pin(Align::Center, {0, 120}, {500, 100});
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());
}

TEST_F(ScreenCheck, ARoundButtonCoversATextOnlyWhereItsDiscDoes)
{
    // A disc whose box, widened for the finger, takes in the top of a caption's last letter, which the disc misses.
    Rect& give = Box("Give", {0, 0}, {400, 200});
    Label& caption = Text(give, "Caption", "Donner").SetFontSize(90);
    const TextBlock::Arrangement& arranged = caption.Block().Arrange(caption.GetRect().Size());
    const Vec2 corner =
        caption.GetRect().LocalBox().min + Vec2(arranged.bounds.max.x, arranged.bounds.max.y - 0.2f * arranged.size);
    Rect& more = Rect::Of(give.GetObject().AddChild("More")).Pin(Align::Center, corner + Vec2(40), {100, 100});
    more.GetObject().Add<Button>();
    more._touchMargin = 12;
    Rect::Of(more.GetObject().AddChild("Face"))
        .Stretch()
        .GetObject()
        .Add<Image>()
        .SetShape({0.95f, 0.35f, 0.29f, 1}, 50);
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());

    more.Pin(Align::Center, corner + Vec2(10), {100, 100});
    EXPECT_THAT(test::FindScreenFaults(), ElementsAre(HasSubstr("Canvas/Give/More covers the text \"Donner\"")));
}

TEST_F(ScreenCheck, TooLongATextIsFoundButAFullPageOverTheIslandIsNot)
{
    Text(Box("Counter", {0, 700}, {200, 80}), "Value", "One million seeds").SetWrap(false);
    EXPECT_THAT(test::FindScreenFaults(), ElementsAre(HasSubstr("has no room in its box")));
    Find("Counter")->SetActive(false);

    // A page with its dimmer over the heads-up texts, and a list that scrolls a text half out of its window.
    Text(Box("Hud", {0, 860}, {900, 100}), "Seeds", "120 seeds");
    Object& pages = Scene().AddChild("Pages");
    pages.Add<Canvas>().SetOverlay(10);
    Rect& page = Rect::Of(pages.AddChild("Page")).Pin(Align::Center, {0, 0}, {1400, 2400});
    page.GetObject().Add<Image>();
    Text(Control(page, "Close", {0, 860}, {300, 120}), "Caption", "Close");
    Rect& list = Rect::Of(page.GetObject().AddChild("List")).Pin(Align::Center, {0, 0}, {800, 400});
    list.GetObject().Add<Mask>();
    Text(Rect::Of(list.GetObject().AddChild("Row")).Pin(Align::Center, {0, 200}, {800, 100}), "Name", "Beehive");
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());
}
TEST_F(ScreenCheck, ABubbleOverTheTopOfACountersFiguresIsFoundThroughTheGuidesShade)
{
    Text(Box("Counter", {0, 860}, {600, 200}), "Value", "50 seeds").SetFontSize(100);
    // The guide shades the whole screen, and its bubble, from another layer, cuts the top of the figures.
    Object& guide = Scene().AddChild("Guide");
    guide.Add<Canvas>().SetOverlay(10);
    Rect::Of(guide.AddChild("Shade")).Pin(Align::Center, {0, 0}, {1400, 2400}).GetObject().Add<Image>()._color.a = 0.5f;
    Object& prompt = Scene().AddChild("Prompt");
    prompt.Add<Canvas>().SetOverlay(11);
    Rect& bubble = Rect::Of(prompt.AddChild("Bubble")).Pin(Align::Center, {0, 980}, {900, 200});
    bubble.GetObject().Add<Image>();
    EXPECT_THAT(test::FindScreenFaults(), ElementsAre(HasSubstr("Prompt/Bubble covers part of the text \"50 seeds\"")));

    bubble.Pin(Align::Center, {0, 1020}, {900, 200});
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());

    // The bubble takes taps: laid over the shaded figures whole it hides nothing in play, but cutting them it shows.
    bubble.GetObject().Add<Button>();
    bubble.Pin(Align::Center, {0, 845}, {900, 220});
    EXPECT_THAT(test::FindScreenFaults(), IsEmpty());
    bubble.Pin(Align::Center, {0, 980}, {900, 200});
    EXPECT_THAT(test::FindScreenFaults(), ElementsAre(HasSubstr("Prompt/Bubble covers the text \"50 seeds\"")));
}
} // namespace
} // namespace tov
