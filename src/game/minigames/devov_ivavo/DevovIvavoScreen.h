#pragma once

#include "engine/scene/Object.h"

namespace tov::ocean
{
// The template of the game, with its tuning.
void BuildDevovIvavo(Object& object);
} // namespace tov::ocean
