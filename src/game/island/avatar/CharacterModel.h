#pragma once

#include "engine/scene/Template.h"

namespace tov
{
class Character;

// The five animals (deer, rabbit, squirrel, cat, mouse) and their wardrobe. A model stands on its object's place, about
// 1.1 high, facing +z. Its Animator has the state "Idle", the bools "Walking" and "Jumping", and the state "Cheer",
// which its AnimatorController plays.
namespace characters
{
inline constexpr const char* Hats = "hats";
inline constexpr const char* Collars = "collars";
inline constexpr const char* Belts = "belts";
// What the animator signals at each footfall of the walk.
inline constexpr const char* FootstepSignal = "Footstep";

int Count();
// An index out of range, as another player's data may hold, is logged and gives the first animal.
Character& Build(Object& object, int index);
Template TemplateOf(int index);
// All of them, by index.
std::vector<Template> AllTemplates();

// The models of one set of accessories, by index.
std::vector<std::string> Accessories(std::string_view set);
std::vector<Color> FurColors(int index);
} // namespace characters
} // namespace tov
