#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Where a gift notes what it owes a cause's community counter, below the player's record: {"cause", "seeds"} by key.
inline constexpr std::string_view OwedToCommunity = "owed/community";
// The notes that may wait at once: each gift pays its own at once, and those left by gifts made offline wait for the
// next start. A record holding more than these was not left by gifts, and only these are paid.
inline constexpr size_t MostWaitingNotes = 16;

// Adds to the community's counters what the caller's gifts owe them, and crosses each gift's note out in the same
// commit, so that a gift is counted once however often it is asked for. A note that no gift could have left (an
// unknown cause, or more seeds than one gift adds) is crossed out and adds nothing. Yields the seeds added.
std::string PayCommunity(const Call& call);

} // namespace tov::backend
