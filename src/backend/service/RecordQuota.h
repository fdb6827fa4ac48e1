#pragma once

#include "backend/service/Transaction.h"

#include <unordered_map>

namespace tov::backend
{

// Keeps each player's record below a size, so that no player can fill the disk that all share. It keeps a running
// estimate of each record that it has seen written, and weighs a record whole when the estimate is old or would refuse.
// For the service's thread only.
class RecordQuota
{
public:
    explicit RecordQuota(int64_t limitBytes) : _limitBytes(limitBytes) {}

    // Throws Error when the changes would take a player's record past the limit. A change that shrinks it always
    // passes, so a record that is too large can still be mended.
    void Check(Transaction& world, const Changes& changes);
    // Forgets the estimates that are old.
    void Sweep(int64_t now);

private:
    struct Estimate
    {
        int64_t bytes = 0;
        int64_t weighedAt = 0;
    };

    Estimate& Weigh(Transaction& world, const Path& record);

    const int64_t _limitBytes;
    std::unordered_map<std::string, Estimate> _estimates;
};

} // namespace tov::backend
