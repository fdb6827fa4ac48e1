/*
 * Checks how far KeepClear moves a box out from under its covers, using plain boxes, and what
 * screen box a mark on a live column reports, using a canvas.
 */
#include "engine/ui/KeepClear.h"
#include "engine/ui/UiTest.h"

namespace tov
{
namespace
{
// A screen 540 by 960 with a bar of counters along its top and a column of buttons down its right.
const Box2 Whole{{0, 0}, {540, 960}};
const Box2 TopBar{{0, 880}, {540, 960}};
const Box2 RightColumn{{450, 400}, {530, 870}};
const std::vector<Box2> Covers{TopBar, RightColumn};
} // namespace

TEST(KeepClear, ABoxTakesTheShortestWayOutThatKeepsItOnTheScreen)
{
    struct Case
    {
        const char* where;
        Box2 box;
        Vec2 shift;
    };
    // The first case under the column moves left by 500 - 450 = 50. In the corner both covers must
    // be cleared: 520 - 450 = 70 to the left and 910 - 880 = 30 down. Ending flush with a cover
    // counts as clear, and a box whose middle is off the screen stays put.
    const Case cases[] = {
        {"in the open", {{200, 400}, {260, 460}}, {0, 0}},
        {"under the column, left of its middle", {{440, 500}, {500, 560}}, {-50, 0}},
        // Out to the right would take it off the screen.
        {"under the column, right of its middle", {{490, 500}, {535, 560}}, {-85, 0}},
        {"half off the top", {{200, 930}, {260, 990}}, {0, -110}},
        {"in the corner under both", {{470, 860}, {520, 910}}, {-70, -30}},
        {"with its middle off the screen", {{520, 500}, {580, 560}}, {0, 0}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(KeepClear::WayOut(test.box, Covers, Whole), test.shift) << test.where;
}

using KeepClearMarks = UiTest;

TEST_F(KeepClearMarks, AColumnStandsForItsShownButtonsAndAHiddenCanvasForNothing)
{
    Rect& column = Box("Column", {0, 0}, {100, 600});
    Layout::Column(column.GetObject(), 0).SetAlign(Align::Top);
    auto& mark = column.GetObject().Add<KeepClear>();
    // Without a margin the mark's box can equal the union of the two active buttons exactly: 200
    // of the column's 600.
    mark._margin = 0;
    for (const char* name : {"First", "Second", "Hidden"})
        Rect::Of(column.GetObject().AddChild(name)).SetSize(100, 100);
    column.GetObject().Find("Hidden")->SetActive(false);
    Step();

    const Box2 buttons = Rect::Of(*column.GetObject().Find("First"))
                             .ScreenBox()
                             .Union(Rect::Of(*column.GetObject().Find("Second")).ScreenBox());
    ASSERT_TRUE(mark.ScreenBox());
    EXPECT_EQ(*mark.ScreenBox(), buttons);
    EXPECT_LT(mark.ScreenBox()->Height(), column.ScreenBox().Height() / 2);

    _canvas.SetEnabled(false);
    EXPECT_FALSE(mark.ScreenBox());
}
} // namespace tov
