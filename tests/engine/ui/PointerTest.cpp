/*
 * Checks which object a press reaches and which events follow. ToScreen turns canvas points into
 * screen pixels, presses, moves and releases are fed in, and handlers record clicks as a count or
 * events as a string that shows their order. The last two tests cover pages that appear under a
 * finger, where timing decides.
 */
#include "engine/ui/UiTest.h"

#include "engine/render/Camera.h"
#include "engine/ui/SettlingPage.h"

namespace tov
{
using UiPicking = UiTest;
using Buttons = UiTest;

// A label is no target, so (0, 80) reaches Back, as Wide covers only y -50 to 50. The mask cuts
// Wide at x 100, which gives (200, 0) to Back. A nested canvas of higher order lifts Back above
// Wide, but goes dark with the outer canvas.
TEST_F(UiPicking, FindsTheTopMostTargetThroughOrdersGroupsAndMasks)
{
    Object& back = Box("Back", {0, 0}, {600, 600}).GetObject();
    back.Add<Image>();
    Object& front = Box("Front", {0, 0}, {200, 200}).GetObject();
    front.Add<Label>().SetText("No target");
    Object& wide = front.AddChild("Wide");
    wide.Add<Image>().GetRect().SetSize(500, 100);
    const auto pick = [&](Vec2 point) { return Ui::Get().Pick(ToScreen(point)); };
    EXPECT_EQ(pick({200, 0}), &wide);
    EXPECT_EQ(pick({0, 80}), &back);
    EXPECT_EQ(pick({400, 0}), nullptr);

    front.Add<Mask>();
    EXPECT_EQ(pick({200, 0}), &back);
    Group::Of(front)._blocksRays = false;
    EXPECT_EQ(pick({0, 0}), &back);
    Group::Of(front)._blocksRays = true;
    EXPECT_EQ(pick({0, 0}), &wide);

    back.Add<Canvas>()._order = 1;
    Step();
    EXPECT_EQ(pick({0, 0}), &back);
    _canvas.SetEnabled(false);
    EXPECT_EQ(pick({0, 0}), nullptr);
}

TEST_F(UiPicking, ScreenBoxesAndClicksAgreeInEveryCanvasModeAndScreenSize)
{
    Camera& camera = Scene().AddChild("Camera").Add<Camera>();
    camera.GetObject().SetPosition({3, 8, -20});
    camera.GetObject().SetEuler({20, -10, 0});
    Button& button = Box("Button", {300, -500}, {200, 100}).GetObject().Add<Button>();
    int clicks = 0;
    button.Clicked.Add(button, [&] { ++clicks; });
    // Taps inside the reported box, 0.3 of its size from the centre, and outside it, at 0.7.
    // Exactly one click shows that the box and the target agree.
    const auto expectOnTarget = [&] {
        Step();
        clicks = 0;
        const Box2 box = button.GetRect().ScreenBox();
        TapAt(box.Center() + box.Size() * 0.3f);
        TapAt(box.Center() + box.Size() * 0.7f);
        EXPECT_EQ(clicks, 1);
        return box;
    };

    Window::Get().Resize({1080, 1920});
    // The centre is 540 + 300 = 840 across and 960 - 500 = 460 up, which gives 740 to 940 and 410
    // to 510. At half the window size each number halves.
    EXPECT_EQ(expectOnTarget(), (Box2{{740, 410}, {940, 510}}));
    Window::Get().Resize({540, 960});
    const Box2 overlay = expectOnTarget();
    EXPECT_EQ(overlay, (Box2{{370, 205}, {470, 255}}));
    _canvas.SetThroughCamera(camera, 5);
    const Box2 throughCamera = expectOnTarget();
    EXPECT_LT(glm::distance(throughCamera.min, overlay.min) + glm::distance(throughCamera.max, overlay.max), 0.1f);
    _canvas.SetInWorld({1000, 1000}).GetObject().SetPosition({-3, 5, 0});
    expectOnTarget();
}

TEST_F(Buttons, ClickNeedsAPressAndAReleaseOnAUsableButton)
{
    Button& button = Box("Button", {0, 0}, {300, 100}).GetObject().Add<Button>();
    button.GetObject().AddChild("Face").Add<Image>();
    std::string story;
    button.PressedChanged.Add(button, [&](bool pressed) { story += pressed ? "down " : "up "; });
    button.Clicked.Add(button, [&] { story += "click "; });

    // The press stays with the button while the pointer is away: sliding off shows it up, coming
    // back shows it down, and the release on it clicks.
    PressAt(ToScreen({0, 0}));
    MoveTo(ToScreen({0, 300}));
    MoveTo(ToScreen({100, 0}));
    Release();
    EXPECT_EQ(std::exchange(story, ""), "down up down up click ");
    PressAt(ToScreen({0, 0}));
    MoveTo(ToScreen({0, 300}));
    Release();
    EXPECT_EQ(std::exchange(story, ""), "down up ");

    Group::Of(_canvas.GetObject())._interactable = false;
    Tap(button);
    Group::Of(_canvas.GetObject())._interactable = true;
    PressAt(ToScreen({0, 0}));
    // A button turned off in mid-press still reports up, but no click, and the pointer still
    // counts as over the UI.
    button.SetInteractable(false);
    Release();
    EXPECT_EQ(story, "down up ");
    EXPECT_TRUE(Ui::Get().IsPointerOverUi());
}

TEST_F(Buttons, AClickThatRemovesItsButtonDoesNotFallThroughToTheWorld)
{
    Object& object = Box("Button", {0, 0}, {300, 100}).GetObject();
    // The handler destroys its own object during the click, so the second listener on it must not
    // be called. The release counts as over the UI until the next Step, which keeps the same tap
    // from the world behind.
    object.Add<Button>().Clicked.Add(object, [&] { object.DestroyNow(); });
    object.Add<PointerEvents>().Clicked.Add(_canvas, [] { ADD_FAILURE(); });
    PressAt(ToScreen({0, 0}));
    Release();
    EXPECT_TRUE(Ui::Get().IsPointerOverUi());
    Step();
    EXPECT_FALSE(Ui::Get().IsPointerOverUi());
}

TEST_F(Buttons, PointerEventsReportHoverAndTheWholeOfADrag)
{
    auto& events = Box("Pad", {0, 0}, {400, 400}).GetObject().Add<PointerEvents>();
    std::string story;
    Vec2 travelled;
    events.Entered.Add(events, [&] { story += "enter "; });
    events.Left.Add(events, [&] { story += "leave "; });
    events.Up.Add(events, [&] { story += "up "; });
    events.Clicked.Add(events, [&] { story += "click "; });
    events.DragEnded.Add(events, [&] { story += "end "; });
    events.Dragged.Add(events, [&](const PointerEvent& event) { travelled += event.delta; });
    // The swipe ends at y 320, past the pad's edge at 200, so the pad is left before the release
    // and gets no click. Drag events go on outside it, and their deltas add up to the whole way.
    Swipe({0, 0}, {0, 320}, 32);
    EXPECT_EQ(story, "enter leave up end ");
    EXPECT_EQ(travelled, ToScreen({0, 320}) - ToScreen({0, 0}));
}

TEST_F(UiPicking, ALabelFindsTheLinkUnderAPoint)
{
    Label& label = Box("Terms", {0, 0}, {600, 96}).GetObject().Add<Label>();
    label.SetText("<link=terms>Terms of use</link> and\n<link=privacy>privacy</link>").SetAlign(Align::TopLeft);
    // Two lines of 48 fill the box, so y 20 and y -20 lie in different lines; x 200 is past the
    // end of the short second one.
    Step();
    EXPECT_EQ(label.LinkAt(ToScreen({-280, 20})), "terms");
    EXPECT_EQ(label.LinkAt(ToScreen({-280, -20})), "privacy");
    EXPECT_EQ(label.LinkAt(ToScreen({200, -20})), "");
}
TEST_F(Buttons, APageThatOpensByItselfLetsAStrayTapPassAndOneOpenedByATapDoesNot)
{
    Object& page = Scene().AddChild("Page");
    page.SetActive(false);
    page.Add<Canvas>().SetOverlay(5);
    Rect& close = Rect::Of(page.AddChild("Close")).Pin(Align::Center, {0, 0}, {400, 200});
    close.GetObject().Add<Image>();
    int closes = 0;
    close.GetObject().Add<Button>().Clicked.Add(close.GetObject(), [&] { ++closes; });
    const auto strayTap = [&] {
        PressAt(close.ScreenBox().Center());
        Release();
    };

    // The page comes while nobody touches the screen, under a finger about to tap.
    page.SetActive(true);
    Step();
    strayTap();
    EXPECT_EQ(closes, 0);
    Wait(Canvas::SettleSeconds);
    strayTap();
    EXPECT_EQ(closes, 1);

    // Opened by a tap, it takes the next one at once.
    page.SetActive(false);
    // A tap in the corner, far from Close, is enough for the page to count as opened by a tap and
    // skip the settling time.
    PressAt({1, 1});
    Release();
    page.SetActive(true);
    strayTap();
    EXPECT_EQ(closes, 2);
}

TEST_F(Buttons, APageThatOnlyOpensByItselfTakesNoTouchFromBeforeItCameNorAnyInItsFirstMoment)
{
    // The page has no control of its own: what it does not take falls to the button that it lies on.
    Rect& under = Box("Under", {0, 0}, {600, 600});
    under.GetObject().Add<Image>();
    int clicks = 0;
    under.GetObject().Add<Button>().Clicked.Add(under.GetObject(), [&] { ++clicks; });
    Object& page = under.GetObject().AddChild("Page");
    Rect::Of(page).Pin(Align::Center, {0, 0}, {400, 200});
    page.Add<Image>();
    page.SetActive(false);
    // Unlike the page in the test above, this one must also settle when it comes right after a
    // tap. The touches it refuses do not reach Under either, so the count stays; once settled, it
    // lets them fall through.
    SettlingPage::OpensByItself(page);
    const Vec2 middle = ToScreen({0, 0});

    // It comes while the finger is down, and the finger lifts on it.
    PressAt(middle);
    Step();
    page.SetActive(true);
    Wait(1);
    Release();
    EXPECT_EQ(clicks, 0);

    // It comes just after a tap, and is pressed at once.
    page.SetActive(false);
    PressAt(middle);
    Release();
    EXPECT_EQ(clicks, 1);
    page.SetActive(true);
    Step();
    PressAt(middle);
    Release();
    EXPECT_EQ(clicks, 1);
    Wait(Canvas::SettleSeconds);
    PressAt(middle);
    Release();
    EXPECT_EQ(clicks, 2);
}
} // namespace tov
