#pragma once

#include "engine/scene/Object.h"

namespace tov::blocks
{
// The template of the game, with its tuning.
void BuildVizerAziVizor(Object& object);
} // namespace tov::blocks
