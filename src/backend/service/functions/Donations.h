#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Where a gift notes what it owes a cause's community counter, below the player's record: {"cause", "seeds"} by key.
inline constexpr std::string_view OwedToCommunity = "owed/community";

// Adds to the community's counters what the caller's gifts owe them, and crosses each gift's note out in the same
// commit, so that a gift is counted once however often it is asked for. A note that no gift could have left (an
// unknown cause, or more seeds than one gift adds) is crossed out and adds nothing. Yields the seeds added.
std::string PayCommunity(const Call& call);

} // namespace tov::backend
