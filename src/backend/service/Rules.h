#pragma once

#include "backend/service/Transaction.h"

namespace tov::backend
{

// Who is asking.
struct Caller
{
    // Empty when not signed in.
    std::string uid;
    std::string device;
};

// The access rules. The path's first key must already be known to be an environment.
bool MayRead(Transaction& world, const Caller& caller, const Path& path);
// `added` is the amount when the change is the outcome of the integer transaction.
bool MayWrite(Transaction& world, const Caller& caller, const Change& change, std::optional<int> added);

} // namespace tov::backend
