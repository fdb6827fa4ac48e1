#pragma once

#include "engine/scene/Object.h"

namespace tov::bee
{
// The template of the game, with its tuning.
void BuildVuvazEdiri(Object& object);
} // namespace tov::bee
