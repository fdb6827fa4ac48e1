#pragma once

#include "engine/scene/Object.h"

namespace tov::fruits
{
// The template of the game, with its tuning.
void BuildZirovUvodor(Object& object);
} // namespace tov::fruits
