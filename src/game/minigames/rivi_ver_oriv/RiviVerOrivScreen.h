#pragma once

#include "engine/scene/Object.h"

namespace tov::memory
{
// The template of the game, with its tuning.
void BuildRiviVerOriv(Object& object);
} // namespace tov::memory
