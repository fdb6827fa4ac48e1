#pragma once

#include "engine/input/Screen.h"
#include "engine/ui/Widget.h"

namespace tov
{
// Keeps a child of a screen canvas clear of notches and system bars.
class SafeAreaFit : public Widget
{
    void OnEnable() override { OnLateUpdate(); }

    void OnLateUpdate() override
    {
        const Box2 area{Screen::SafeArea().min / Screen::Size(), Screen::SafeArea().max / Screen::Size()};
        if (area != Box2{GetRect().AnchorMin(), GetRect().AnchorMax()})
            GetRect().Cover(area.min, area.max);
    }
};
} // namespace tov
