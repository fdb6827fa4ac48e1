#pragma once

#include "backend/common/Path.h"

#include <set>

namespace tov::backend
{

// Failures that an embedded backend's operator has asked for, to see how the game copes.
struct Faults
{
    std::vector<Path> reads;
    std::vector<Path> writes;
    std::set<std::string, std::less<>> functions;
};

} // namespace tov::backend
