#pragma once

#include "backend/client/Error.h"
#include "backend/common/Range.h"
#include "backend/common/Tree.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tov::backend
{

struct ServiceOptions;

// What other servers that share a store have applied since it last told.
struct News
{
    std::vector<Changes> commits;
    // The store was away for so long that it cannot tell: anything may have changed.
    bool isIncomplete = false;
};

// The transaction was cut off and left no trace, so that it may simply be run again.
class Interrupted : public Error
{
public:
    explicit Interrupted(const std::string& cause) : Error(ErrorCode::Storage, cause) {}
};

// A store that only reads was asked to write: the work belongs to the writer's thread.
class ReadOnly : public Error
{
public:
    ReadOnly() : Error(ErrorCode::Storage, "This store only reads.") {}
};

// Where the tree is kept. One thread uses it, and only between Begin and Commit: a transaction runs as if alone, and
// sees its own changes. Every failure is an Error, after which the transaction must be rolled back.
//
// Values arrive normalized (see Normalize). A read of more than MaxReadBytes fails with ErrorCode::TooLarge.
class Store
{
public:
    static constexpr size_t MaxReadBytes = 32 << 20;
    static constexpr size_t MaxFlushesAtOnce = 2;

    virtual ~Store() = default;

    // A store of its own for another thread, beside this one's transactions: each of its transactions sees at least
    // what this one had committed when it began, its Commit returns once all of that is durable, and any change throws
    // ReadOnly. Null where the store has none.
    virtual std::unique_ptr<Store> OpenReader() { return nullptr; }

    // Has `onNews` called, from another thread, whenever there is news. Null ends that.
    virtual void Follow(std::function<void()> /*onNews*/) {}
    // Between transactions, and without holding up the other servers.
    virtual News TakeNews() { return {}; }

    virtual News Begin() = 0;
    // Returns once the transaction is durable.
    virtual void Commit() = 0;
    // Commits, and leaves the transaction to be made durable by the next Flush that starts once this returns.
    virtual void CommitUnflushed() { Commit(); }
    // Makes every commit made so far durable, also those that a flush still under way takes in. From any thread, also
    // while another transaction is under way, and while up to MaxFlushesAtOnce - 1 other flushes are. Throws
    // Interrupted when it cannot tell yet, as while the database is away: a later flush may still succeed for them.
    virtual void Flush() {}
    // Counts the times that commits not yet flushed may have been lost, and what was read with them. Their work must
    // then run again before any other, and Abandon says so: the flushes to come no longer answer for them.
    virtual uint64_t Losses() const { return 0; }
    virtual void Abandon() {}
    // The last transaction that wrote, by a number that grows with each, or 0; and which of those given the store holds
    // after a loss, and so no longer needs to run again.
    virtual uint64_t LastCommit() const { return 0; }
    virtual std::set<uint64_t> Kept(const std::vector<uint64_t>& /*commits*/) { return {}; }
    // Whether Flush has anything to do.
    virtual bool Flushes() const { return false; }
    virtual void Rollback() noexcept = 0;

    virtual Value Read(const Path& path) = 0;
    // Holds the record of `path` against other servers' commits as a read of it would, without reading it: for what
    // the transaction knows of it from before.
    virtual void Guard(const Path& /*path*/) {}
    // Up to `limit` child keys that follow `after`, in the byte order of their paths.
    virtual std::vector<std::string> Keys(const Path& path, std::string_view after, size_t limit) = 0;
    virtual void Apply(const Changes& changes) = 0;

    // The ordered queries. They are only asked of a ranked node, by its ranking child (see Ranking.h).
    virtual std::vector<std::string> RankedKeys(const Path& path, const Range& range) = 0;
    virtual int64_t CountAbove(const Path& path, const Value& value) = 0;
};

// The store that the options name.
std::unique_ptr<Store> OpenStore(const ServiceOptions& options);

} // namespace tov::backend
