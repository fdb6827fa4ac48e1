#pragma once

#include "backend/common/Range.h"
#include "backend/common/Tree.h"

#include <string>
#include <vector>

namespace tov::backend
{

// Where the tree is kept. One thread uses it, and only between Begin and Commit: a transaction runs as if alone, and
// sees its own changes. Every failure is an Error, after which the transaction must be rolled back.
//
// Values arrive normalized (see Normalize). A read of more than MaxReadBytes fails with ErrorCode::TooLarge.
class Store
{
public:
    static constexpr size_t MaxReadBytes = 32 << 20;

    virtual ~Store() = default;

    // Yields, in order, what other servers that share the store have applied since the last transaction began.
    virtual std::vector<Changes> Begin() = 0;
    // Returns once the transaction is durable.
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;

    virtual Value Read(const Path& path) = 0;
    // Up to `limit` child keys that follow `after`, in the byte order of their paths.
    virtual std::vector<std::string> Keys(const Path& path, std::string_view after, size_t limit) = 0;
    virtual void Apply(const Changes& changes) = 0;

    // The ordered queries. They are only asked of a ranked node, by its ranking child (see Ranking.h).
    virtual std::vector<std::string> RankedKeys(const Path& path, const Range& range) = 0;
    virtual int64_t CountAbove(const Path& path, const Value& value) = 0;
};

} // namespace tov::backend
