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
// `added` is the amount when the change is the outcome of the integer transaction. `all` is the whole write that the
// change belongs to. A name that the rule of names refuses throws that refusal as an Error.
bool MayWrite(Transaction& world, const Caller& caller, const Change& change, std::optional<int> added,
              const Changes& all);

// A counter that all players add to: a sum that would leave 32 bits stays at the largest, so that no add fails.
bool IsSharedCounter(const Path& path);

} // namespace tov::backend
