#pragma once

#include "engine/ui/controls/Slider.h"
#include "game/kit/Kit.h"

namespace tov
{
// A tug-of-war bar: the player's blue pushes the opponent's red, with a knot where they meet.
struct TugBar
{
    Ref<Slider> slider;
    Ref<Image> fill;
    // A paler fill over the other, for showing a change ahead of it.
    Ref<Image> lead;
    Ref<Object> handle;
};

// Fills the box with one.
TugBar AddTugBar(kit::Box box);
} // namespace tov
