#pragma once

#include "core/Task.h"

namespace tov
{
// Adds to a counter under the player's "Analytics", by a read and then a write. Calls take turns, so none is lost.
Task<> AddToOrbCounter(std::string_view path, int amount);
} // namespace tov
