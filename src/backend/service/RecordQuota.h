#pragma once

#include "backend/common/ServiceOptions.h"
#include "backend/service/Transaction.h"
#include "backend/service/accounts/Throttle.h"

#include <unordered_map>

namespace tov::backend
{

// Keeps each player's record below a size, and each player's feedbacks below a size, a count a day and a count in all,
// so that no player can fill the disk that all share. It keeps a running estimate of each record that it has seen
// written, never below its size, and weighs a record whole when the estimate is old or would refuse. For the service's
// thread only.
class RecordQuota
{
public:
    explicit RecordQuota(const ServiceOptions& options);

    // Throws Error when the changes would take a player's record past the limit, or send a feedback past its limits.
    // A change that shrinks a record always passes, so a record that is too large can still be mended.
    void Check(Transaction& world, const Changes& changes);
    // Forgets the estimates that are old, and some of the counts of feedbacks.
    void Sweep(Transaction& world);

private:
    struct Estimate
    {
        int64_t bytes = 0;
        int64_t weighedAt = 0;
        // Whether writes since have been counted at what they could add at most.
        bool isAbove = false;
    };

    Estimate& Weigh(Transaction& world, const Path& record);
    void CheckFeedback(Transaction& world, const Change& change);

    const int64_t _limitBytes;
    const int64_t _feedbackBytes;
    RateLimit _feedbacks;
    RateLimit _feedbacksEver;
    std::unordered_map<std::string, Estimate> _estimates;
};

} // namespace tov::backend
