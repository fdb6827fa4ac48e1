#pragma once

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Button.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
// A stage with an overlay canvas. Points are in the canvas's units, from its centre.
class UiTest : public testing::Test, public test::Stage
{
protected:
    // A canvas shown before any touch counts as a page that opened by itself, which ignores presses for a moment.
    void SetUp() override { Wait(Canvas::SettleSeconds); }

    Object& Add(std::string name) { return _canvas.GetObject().AddChild(std::move(name)); }
    Rect& Box(std::string name, Vec2 center, Vec2 size)
    {
        return Rect::Of(Add(std::move(name))).Pin(Align::Center, center, size);
    }

    Vec2 ToScreen(Vec2 point) const { return Screen::Size() / 2.0f + point * _canvas.ScaleFactor(); }
    void Tap(const Widget& widget) { TapAt(widget.GetRect().ScreenBox().Center()); }
    void Swipe(Vec2 from, Vec2 to, int frames = 10) { Drag(ToScreen(from), ToScreen(to), frames * FrameSeconds); }

    Canvas& _canvas = Scene().AddChild("Canvas").Add<Canvas>();
};
} // namespace tov
