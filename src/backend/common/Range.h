#pragma once

#include "core/Value.h"

#include <string>

namespace tov::backend
{

// Which children of a node an ordered query asks for.
struct Range
{
    std::string orderBy;
    // Null leaves that end open.
    Value startAt;
    Value endAt;
    // Negative means no limit.
    int limit = -1;
    bool fromEnd = false;
};

} // namespace tov::backend
