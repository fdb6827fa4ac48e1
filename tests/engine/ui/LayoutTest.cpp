/*
 * Checks where rects end up under anchors, new parents, the safe area and the column, row and grid
 * layouts. The tests build rects on a canvas of 1080 by 1920, change something, and compare the
 * result with numbers worked out by hand. Frame lays a rect out before reading it, so those checks
 * need no Step in between.
 */
#include "engine/ui/UiTest.h"

#include "engine/ui/SafeAreaFit.h"

namespace tov
{
using RectPlacement = UiTest;
using Layouts = UiTest;

namespace
{
constexpr const char* Prose = "Plant a tree, feed the bees and clean the beach before the sun goes down on the island";

// Left, top, width and height, measured from the top left corner of the parent.
Vec4 Frame(const Rect& rect)
{
    // Laying out first takes in pending changes. Local y grows upward, so the top is measured down
    // from room.max.y, and rounding to whole units allows exact comparison.
    rect.LayOutNow();
    Object& parent = *rect.GetObject().Parent();
    const Box2 box = rect.BoxIn(parent);
    const Box2 room = Rect::Of(parent).LocalBox();
    return glm::round(Vec4(box.min.x - room.min.x, room.max.y - box.max.y, box.Width(), box.Height()));
}

Rect& Child(Rect& parent)
{
    return Rect::Of(parent.GetObject().AddChild("Child"));
}

Label& Text(Rect& parent, std::string text)
{
    return Child(parent).GetObject().Add<Label>().SetText(std::move(text));
}
} // namespace

// The children are placed while the parent is 400 by 200 and read after it has grown. Stretch
// takes left, top, right and bottom: 600 - 10 - 30 = 560 and 300 - 20 - 40 = 240. Changing the
// pivot leaves the parent centred, at (1080 - 600) / 2 = 240.
TEST_F(RectPlacement, ChildrenFollowTheirAnchorsWhenTheParentChanges)
{
    Rect& parent = Box("Parent", {0, 0}, {400, 200});
    const Rect& filling = Rect::Of(parent.GetObject().AddChild("Plain").AddChild("Filling"));
    const Rect& stretched = Child(parent).Stretch({10, 20, 30, 40});
    const Rect& pinned = Child(parent).Pin(Align::BottomRight, {-10, 20}, {50, 60});
    const Rect& docked = Child(parent).Dock(Edge::Top, 70, {10, 5});
    const Rect& badge = Child(parent).CenterOn(Align::TopRight, {0, 0}, {40, 40});
    const Rect& half = Child(parent).Cover({0.5f, 0}, {1, 1});

    parent.SetSize(600, 300).SetPivot({0, 1});
    EXPECT_EQ(Frame(filling), Vec4(0, 0, 600, 300));
    EXPECT_EQ(Frame(stretched), Vec4(10, 20, 560, 240));
    EXPECT_EQ(Frame(pinned), Vec4(540, 220, 50, 60));
    EXPECT_EQ(Frame(docked), Vec4(10, 5, 580, 70));
    EXPECT_EQ(Frame(badge), Vec4(580, -20, 40, 40));
    EXPECT_EQ(Frame(half), Vec4(300, 0, 300, 300));
    EXPECT_EQ(Frame(parent), Vec4(240, 810, 600, 300));
}

TEST_F(RectPlacement, MovingTheObjectMovesTheAnchoredPosition)
{
    Rect& parent = Box("Parent", {0, 0}, {400, 200});
    Rect& child = Child(parent).Pin(Align::Left, {10, 0}, {50, 50});
    // The move has to be stored as an anchored position, 10 + 30 = 40, or the new parent width
    // would put the child back at 10.
    child.GetObject().SetLocalPosition(child.GetObject().LocalPosition() + Vec3(30, 5, 0));
    parent.SetWidth(800);
    EXPECT_EQ(child.AnchoredPosition(), Vec2(40, 5));
    EXPECT_EQ(Frame(child).x, 40);
}

TEST_F(RectPlacement, ANewParentKeepsEitherTheAnchoredOrTheWorldPlacement)
{
    Rect& first = Box("First", {-200, 0}, {400, 200});
    Rect& second = Box("Second", {100, 300}, {600, 600});
    Rect& anchored = Child(first).Stretch(10);
    Rect& kept = Child(first).Stretch(10);
    const Box2 before = kept.ScreenBox();

    anchored.GetObject().SetParent(&second.GetObject(), Keep::Local);
    kept.GetObject().SetParent(&second.GetObject(), Keep::World);
    EXPECT_EQ(Frame(anchored), Vec4(10, 10, 580, 580));
    EXPECT_EQ(kept.ScreenBox(), before);
}

TEST_F(RectPlacement, TheSafeAreaFollowsTheScreen)
{
    const Rect& safe = Add("Safe").Add<SafeAreaFit>().GetRect();
    // Insets are in screen pixels, and the screen is half the canvas's size: 50 at the top become
    // 100, and the height is 1920 - 2 * (20 + 50) = 1780.
    Screen::Set(Screen::Size(), {{0, 20}, {0, 50}});
    Step();
    EXPECT_EQ(Frame(safe), Vec4(0, 100, 1080, 1780));
}

// The stretched background takes no place in the stack. The flexible body gets the rest: 500 - 2 *
// 20 - 100 - 80 - 2 * 10 = 260, then 370 without the header and 460 alone.
TEST_F(Layouts, AColumnStacksActiveChildrenAndLeavesHandPlacedOnesAlone)
{
    Rect& column = Box("Column", {0, 0}, {400, 500});
    Layout& layout = Layout::Column(column.GetObject(), 10, 20);
    const Rect& background = Child(column).Stretch();
    const Rect& header = Child(column).SetHeight(100);
    const Rect& body = Child(column).Flexible();
    Rect& button = Child(column).SetSize(200, 80);
    EXPECT_EQ(Frame(background), Vec4(0, 0, 400, 500));
    EXPECT_EQ(Frame(header), Vec4(20, 20, 360, 100));
    EXPECT_EQ(Frame(body), Vec4(20, 130, 360, 260));
    EXPECT_EQ(Frame(button), Vec4(100, 400, 200, 80));

    header.GetObject().SetActive(false);
    layout.SetReversed();
    EXPECT_EQ(Frame(button), Vec4(100, 20, 200, 80));
    EXPECT_EQ(Frame(body), Vec4(20, 110, 360, 370));

    button.GetObject().Destroy();
    Step(2);
    EXPECT_EQ(body.Height(), 460);
}

TEST_F(Layouts, ARowSharesByWeightAndNarrowsOnlyItsWidestText)
{
    Rect& tabs = Box("Tabs", {0, 0}, {620, 100});
    Layout::Row(tabs.GetObject(), 20);
    const Rect& one = Text(tabs, "A much longer tab").GetRect().Flexible(1);
    const Rect& two = Text(tabs, "B").GetRect().Flexible(2);
    EXPECT_EQ(Frame(one), Vec4(0, 0, 200, 100));
    EXPECT_EQ(Frame(two), Vec4(220, 0, 400, 100));

    Rect& row = Box("Row", {0, 0}, {600, 100}).FitContent(Axes::Vertical);
    Layout::Row(row.GetObject());
    const Rect& icon = Child(row).SetSize(100, 60);
    const Label& prose = Text(row, Prose);
    const Label& count = Text(row, "1 240");
    EXPECT_EQ(Frame(icon).z + Frame(prose.GetRect()).z + Frame(count.GetRect()).z, 600);
    EXPECT_EQ(count.GetRect().Width(), count.ContentWidth());
    // A line is 48 high, so more than 120 means at least three: the prose wraps while the short
    // count keeps its full width.
    EXPECT_GT(row.Height(), 3 * 40);
    EXPECT_FALSE(prose.Overflows());
}

// The text gets 700 - 2 * 50 - 2 * 20 - 100 = 460 of width. Its new height must travel up through
// texts, card and popup, which add paddings of 40 and 100, a gap of 10 and the footer's 100. The
// second round relies on Step alone.
TEST_F(Layouts, WrappedTextGrowsEveryFittedAncestorEvenWhileHidden)
{
    Rect& popup = Box("Popup", {0, 0}, {700, 10}).FitContent(Axes::Vertical);
    popup.GetObject().SetActive(false);
    Layout::Column(popup.GetObject(), 10, 50);
    Rect& card = Child(popup);
    Layout::Row(card.GetObject(), 0, 20);
    Child(card).SetSize(100, 30);
    Rect& texts = Child(card).Flexible();
    Layout::Column(texts.GetObject());
    Label& label = Text(texts, "Short");
    const Rect& footer = Child(popup).SetHeight(100);
    popup.LayOutNow();
    EXPECT_EQ(popup.Height(), 100 + 40 + 48 + 10 + 100);

    label.SetText(Prose);
    Step();
    const float height = label.ContentHeight(460);
    EXPECT_GE(height, 3 * 48);
    EXPECT_EQ(label.GetRect().Size(), Vec2(460, height));
    EXPECT_EQ(popup.Height(), 100 + 40 + height + 10 + 100);
    EXPECT_EQ(Frame(footer).y, 50 + 40 + height + 10);
}

TEST_F(Layouts, APinnedBubbleHugsItsTextUpToItsLargestWidth)
{
    // The 0 leaves the height unlimited. One line gives 48 + 2 * 30 = 108, and long text wraps at
    // 500 - 2 * 30 = 440.
    Rect& bubble = Rect::Of(Add("Bubble")).Pin(Align::Top).SetMaxSize({500, 0});
    Layout::Column(bubble.GetObject(), 0, 30);
    Label& label = Text(bubble, "Hello");
    Step();
    EXPECT_EQ(bubble.Size(), Vec2(label.ContentWidth() + 60, 108));
    label.SetText(Prose);
    Step();
    EXPECT_EQ(bubble.Size(), Vec2(500, label.ContentHeight(440) + 60));
}

// Three cells and two gaps take 320 of the 350; a fourth cell would need 430. The columns are
// centred as a block, so the fifth child, second in its row, starts at 15 + 110 = 125. A cell
// width of 0 shares the room: (350 - 10) / 2 = 170.
TEST_F(Layouts, AGridFitsItsColumnsOrSharesTheWidth)
{
    Rect& grid = Box("Grid", {0, 0}, {350, 0}).FitContent(Axes::Vertical);
    Layout::Grid(grid.GetObject(), {100, 50}, {10, 20});
    for (int i = 0; i < 4; ++i)
        Child(grid);
    const Rect& last = Child(grid);
    EXPECT_EQ(Frame(last), Vec4(125, 70, 100, 50));
    EXPECT_EQ(grid.Height(), 120);

    Layout::Grid(grid.GetObject(), {0, 50}, {10, 20}).SetColumns(2);
    EXPECT_EQ(Frame(last), Vec4(0, 140, 170, 50));
}

// An idle layout does not pull a moved child back. A disabled one ignores even a new first child,
// and enabling it places them all again.
TEST_F(Layouts, AnIdleOrDisabledLayoutLeavesMovedChildrenWhereTheyAre)
{
    Rect& column = Box("Column", {0, 0}, {400, 400});
    Layout& layout = Layout::Column(column.GetObject());
    Rect& row = Child(column).SetHeight(100);
    Step();
    row.SetAnchoredPosition(row.AnchoredPosition() + Vec2(70, 0));
    Step(3);
    EXPECT_EQ(Frame(row).x, 70);

    layout.SetEnabled(false);
    Child(column).SetHeight(50).GetObject().SetSiblingIndex(0);
    EXPECT_EQ(Frame(row), Vec4(70, 0, 400, 100));
    layout.SetEnabled(true);
    EXPECT_EQ(Frame(row), Vec4(0, 50, 400, 100));
}
} // namespace tov
