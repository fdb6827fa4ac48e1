#pragma once

#include "backend/service/Environment.h"

namespace tov::backend
{

// The rule for a name that other players read: a player's name, a board's row, a duel seat, a journey's participant.
// Yields why the name is refused, or nothing when it may be shown.
std::optional<std::string> NameFault(const Environment& environment, std::string_view name);
// Throws that refusal as an Error.
void CheckName(const Environment& environment, std::string_view name);

} // namespace tov::backend
