#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class Impact;

// The button of a building's card or row, which offers its next step: a cost in seeds, an orb, or the finish.
struct GiveButton
{
    static GiveButton AddTo(kit::Box parent, Vec2 size);

    void Show(const Impact& impact) const;

    Ref<Button> button;
    Ref<Label> caption;
    Ref<Label> cost;
    Ref<Object> costHolder;
    Ref<Object> orb;
};

// "Level 3 of 8".
std::string LevelText(const Impact& impact);
SpritePtr PictureOf(const Impact& impact);
} // namespace tov
