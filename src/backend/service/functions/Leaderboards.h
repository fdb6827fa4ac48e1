#pragma once

#include "backend/service/functions/Call.h"

namespace tov::backend
{

// Both keep the higher of the stored and the posted score. Equal scores share a rank.

// The best rank is 1.
std::string RankDonation(const Call& call);
// The best rank is 0.
std::string RankMiniGame(const Call& call);

std::vector<Path> AllLeaderboards(const Environment& environment);

} // namespace tov::backend
