#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

// What the pieces of several minigames share.
namespace tov::minigame
{
// To one scale, then to another.
TweenSequence ScaleTwice(Object& object, float first, float firstSeconds, float second, float secondSeconds);
// Pops a piece in from scale 0, or out from scale 1. One that is caught in between vanishes at once.
Tween TogglePop(Object& piece);

std::vector<SpritePtr> Sprites(std::string_view folder, std::initializer_list<std::string_view> names);
} // namespace tov::minigame
