/*
 * Drives the interface controls with simulated presses, swipes, wheel turns and keys, and checks
 * what a user would find afterwards. Positions have their origin in the middle of the screen with
 * y upwards, and go through a conversion before they are used as pointer input. The scrolling
 * tests share a list of buttons that record their clicks, while the others build the controls they
 * need. Steps between the inputs matter, since layout, coasting and springing back move on by
 * frames.
 */
#include "engine/ui/UiTest.h"

#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"

namespace tov
{
using Controls = UiTest;

// A view 600 high on twenty buttons 100 high.
class Scrolling : public UiTest
{
protected:
    Scrolling()
    {
        Layout::Column(_view.Content());
        for (int i = 0; i < 20; ++i)
        {
            Button& row = _view.Content().AddChild("Row").Add<Button>();
            row.GetRect().SetHeight(100);
            row.Clicked.Add(row, [this, i] { _clicked.push_back(i); });
            _rows.push_back(&row);
        }
        // Lets the layout run once, so that the rows have their places before a test points at
        // them. The content is then 2000 high and can scroll by 2000 - 600 = 1400.
        Step();
    }

    float Offset() const { return _view.ContentRect().AnchoredPosition().y; }

    ScrollView& _view = Box("View", {0, 0}, {600, 600}).GetObject().Add<ScrollView>();
    std::vector<Button*> _rows;
    std::vector<int> _clicked;
};

TEST_F(Scrolling, ADragFromAButtonScrollsAndCancelsItsClick)
{
    // The view reaches from 300 down to -300, so y = 50 falls on row 2, which covers 100 to 0. The
    // first move of 10 is too short to count as a drag and leaves the button pressed.
    PressAt(ToScreen({0, 50}));
    MoveTo(ToScreen({0, 60}));
    EXPECT_TRUE(_rows[2]->IsPressed());
    MoveTo(ToScreen({0, 250}));
    EXPECT_FALSE(_rows[2]->IsPressed());
    // Holding still before the release lets the drag's speed die away. Otherwise the view would
    // coast on past 200.
    Step(10);
    Release();
    Step(10);
    EXPECT_NEAR(Offset(), 200, 0.01);
    EXPECT_TRUE(_clicked.empty());

    TapAt(ToScreen({0, 250}));
    // Row 1 now lies at this height, but above the view's upper edge at 300, where it must not
    // take a tap.
    TapAt(ToScreen({0, 350}));
    EXPECT_EQ(_clicked, std::vector{2});
}

TEST_F(Scrolling, AFlingCoastsAndAPullPastTheEndSpringsBack)
{
    Swipe({0, -200}, {0, 0}, 5);
    Step(90);
    // The swipe itself covers only 200; the rest is coasting.
    EXPECT_GT(Offset(), 400);
    EXPECT_EQ(_view.Velocity(), Vec2(0));

    _view.ScrollToTop();
    Swipe({0, 200}, {0, -200}, 5);
    EXPECT_LT(Offset(), -50);
    // The pull is 400 long but must move the content by less than 300, so it is resisted past the
    // end.
    EXPECT_GT(Offset(), -300);
    Step(30);
    EXPECT_EQ(Offset(), 0);
}

TEST_F(Scrolling, WheelNormalisedPositionAndFocusStayInsideTheContent)
{
    Vec2 reported;
    _view.Scrolled.Add(_view, [&](Vec2 position) { reported = position; });
    Scroll(ToScreen({0, 0}), -100);
    EXPECT_EQ(Offset(), 1400);
    _view.SetNormalizedY(0.75f);
    Step();
    // Normalised y is 1 at the top and 0 at the bottom, so 0.75 leaves a quarter of 1400.
    EXPECT_EQ(Offset(), 350);
    EXPECT_EQ(reported.y, 0.75f);

    // With a scale of zero, positions cannot be converted back from world space, so focusing has
    // to work from local ones. Row 10 has its middle at 1050, and half a view less is 750; row 0
    // would give -250 and is held at 0.
    _view.GetObject().SetScale(Vec3(0));
    _view.FocusOn(_rows[10]->GetRect());
    EXPECT_EQ(Offset(), 750);
    _view.FocusOn(_rows[0]->GetRect());
    EXPECT_EQ(Offset(), 0);
}

TEST_F(Scrolling, NestedViewsEachTakeTheirOwnDirection)
{
    ScrollView& strip = _rows[2]->GetObject().AddChild("Strip").Add<ScrollView>().SetDirection(Axes::Horizontal);
    strip.ContentRect().SetWidth(2000);
    // Without inertia the offsets equal the length of the swipes. Each swipe also strays by 10 in
    // the other direction, which the other view must ignore.
    strip._inertia = false;
    _view._inertia = false;
    Swipe({100, 50}, {-100, 60});
    Swipe({0, 50}, {10, 200});
    EXPECT_NEAR(strip.ContentRect().AnchoredPosition().x, -200, 0.01);
    EXPECT_NEAR(Offset(), 150, 0.01);
}

TEST_F(Scrolling, AScreenDestroyedInMidDragLetsGoOfThePointerAndTheFocus)
{
    TextField& field = _rows[2]->GetObject().AddChild("Field").Add<TextField>();
    PressAt(ToScreen({0, 50}));
    MoveTo(ToScreen({0, 200}));
    ASSERT_TRUE(_view.IsDragged() && field.IsFocused());
    _rows[0]->GetRect().SetHeight(10);
    // From here on the view, rows and field are gone, so the test may ask only the Ui. The move,
    // the typing and the release must find neither a drag nor a focus left over.
    _canvas.GetObject().DestroyNow();
    MoveTo({10, 10});
    Type("a");
    Release();
    EXPECT_EQ(Ui::Get().FocusedField(), nullptr);
}

TEST_F(Controls, AToggleGroupKeepsExactlyOneOn)
{
    ToggleGroup& group = Add("Group").Add<ToggleGroup>();
    Toggle& first = Box("First", {0, 200}, {100, 100}).GetObject().Add<Toggle>().SetGroup(group).SetOn(true);
    Toggle& second = Box("Second", {0, 0}, {100, 100}).GetObject().Add<Toggle>().SetGroup(group);
    Object& mark = second.GetObject().AddChild("Mark");
    second.SetCheckMark(mark);
    std::string story;
    first.Changed.Add(first, [&](bool on) { story += on ? "+1" : "-1"; });
    second.Changed.Add(second, [&](bool on) { story += on ? "+2" : "-2"; });

    Tap(second);
    // A second tap on the toggle that is on must not turn it off, so it adds nothing to the story.
    Tap(second);
    EXPECT_TRUE(mark.IsActive());
    first.SetOn(true, Notify::No);
    // The old choice reports going off before the new one reports going on. The silent change back
    // to the first is missing here, yet it moves the group's choice and the check mark.
    EXPECT_EQ(story, "-1+2");
    EXPECT_EQ(group.Chosen(), &first);
    EXPECT_FALSE(mark.IsActive());
}

TEST_F(Controls, ASliderFollowsThePointerInSteps)
{
    Object& object = Box("Slider", {0, 0}, {500, 100}).GetObject();
    Image& fill = object.AddChild("Fill").Add<Image>();
    Rect& handle = Rect::Of(object.AddChild("Handle")).CenterOn(Align::Left, {0, 0}, {60, 60});
    Slider& slider = object.Add<Slider>().SetRange(10, 20, 1).SetFill(fill).SetHandle(handle);
    // The slider starts at -250, so the tap is 140 of 500 along, which is 12.8 and snaps to 13.
    // Fill and handle follow the snapped value: 0.3, and -250 + 150 = -100.
    TapAt(ToScreen({-110, 0}));
    EXPECT_EQ(slider.Value(), 13);
    EXPECT_FLOAT_EQ(fill._fillAmount, 0.3f);
    EXPECT_NEAR(handle.BoxIn(object).Center().x, -100, 0.01);
    Swipe({-100, 0}, {500, 300});
    EXPECT_EQ(slider.Value(), 20);
}

TEST_F(Controls, ADropdownOpensOverEverythingAndClosesOnAChoiceOrATapBeside)
{
    Dropdown& dropdown = Box("Language", {0, -800}, {400, 100}).GetObject().Add<Dropdown>();
    Label& caption = dropdown.GetObject().Add<Label>();
    dropdown.SetOptions({"English", "Français"}).SetCaption(caption);
    Button& cover = Box("Cover", {0, 0}, {1000, 1400}).GetObject().Add<Button>();
    // The cover is added after the dropdown and fails the test on any click, so neither the tap
    // that closes the list nor the one on an option may reach it.
    cover.Clicked.Add(cover, [] { ADD_FAILURE(); });

    Tap(dropdown);
    TapAt(ToScreen({0, 300}));
    EXPECT_FALSE(dropdown.IsOpen());
    Tap(dropdown);
    Tap(*dropdown.GetObject().Find("List/Panel/Options/Content/Option1")->Get<Button>());
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(caption.Text(), "Français");
}

TEST_F(Controls, FieldsTakeTypingPasteTabAndEnter)
{
    TextField& name = Box("Name", {0, 200}, {600, 100}).GetObject().Add<TextField>();
    TextField& password = Box("Password", {0, 0}, {600, 100}).GetObject().Add<TextField>().SetMasked(true);
    std::string submitted;
    password.Submitted.Add(password, [&](const std::string& text) { submitted = text; });

    Type("lost");
    Tap(name);
    Type("<b>Zoë");
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    // Backspace takes out the "o" before the caret. Five glyphs remain because the tag is shown as
    // typed and not read as markup.
    EXPECT_EQ(name.TextLabel().Block().Arrange({}).glyphs.size(), 5u);
    PressKey(Key{'A'}, true);
    PressKey(Key{'C'}, true);
    PressKey(Key::Tab);
    PressKey(Key{'V'}, true);
    Type("!");
    EXPECT_EQ(password.TextLabel().Text(), "••••••");
    PressKey(Key{'A'}, true);
    PressKey(Key{'X'}, true);
    // Cutting from a masked field must neither reach the clipboard nor delete the text, which is
    // still whole when it is submitted.
    EXPECT_EQ(Window::Get().Clipboard(), "<b>Zë");
    PressKey(Key::Enter);
    EXPECT_EQ(submitted, "<b>Zë!");
    EXPECT_EQ(Ui::Get().FocusedField(), nullptr);
}

TEST_F(Controls, AFieldKeepsItsCaretInViewAndLosesTheFocusToATapElsewhere)
{
    TextField& line = Box("Line", {0, 300}, {300, 100}).GetObject().Add<TextField>();
    Tap(line);
    Type("a text much wider than its field");
    // Near the right edge the tap finds the end of the text only if the label has been shifted to
    // keep the caret in view. Otherwise the "!" would land in the middle.
    TapAt(ToScreen({130, 300}));
    Type("!");
    EXPECT_EQ(line.Text(), "a text much wider than its field!");

    TextField& lines = Box("Lines", {0, 0}, {600, 130}).GetObject().Add<TextField>().SetMultiline(true);
    Tap(lines);
    for (const char* word : {"one", "two", "three"})
    {
        Type(word);
        PressKey(Key::Enter);
    }
    EXPECT_GT(lines.TextLabel().GetRect().AnchoredPosition().y, 0);
    // The caret starts on the empty fourth line, so two steps up reach "two". End and then Home
    // with the selecting flag mark the whole word, and typing replaces it.
    PressKey(Key::Up);
    PressKey(Key::Up);
    PressKey(Key::End);
    PressKey(Key::Home, false, true);
    Type("2");
    TapAt(ToScreen({0, -500}));
    Type("lost");
    EXPECT_EQ(lines.Text(), "one\n2\nthree\n");
}
} // namespace tov
