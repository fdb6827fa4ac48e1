#pragma once

#include "backend/service/Listeners.h"
#include "backend/service/Receipts.h"

#include <atomic>
#include <utility>

namespace tov::backend
{

class Transaction;

// What lasts from one transaction to the next.
struct Ledger
{
    std::unique_ptr<Store> store;
    Listeners listeners = {};
    Receipts receipts{*store};
    // The listeners have missed commits, and must be told the current values. Set by the thread that flushes too.
    std::atomic<bool> listenersAreBehind = false;
    // Runs in the transaction that tells them, before it does: what they missed may have changed who may still listen.
    std::function<void(Transaction&)> beforeCatchingUp;
    // For what the service keeps of the store in memory, on the service's thread: told of each change before any read
    // can see it (a transaction's own as it applies them, another server's as it is passed on), and of the times when
    // anything may have changed unseen (a rollback, news that cannot tell).
    std::function<void(const Changes&)> onChange;
    std::function<void()> onAnyChange;

    // Others' commits that the caches have been told of, and the listeners not yet: the listeners hear of them with
    // the next commit's effects, once a flush has made durable whatever may have been read of them.
    std::vector<Changes> unheard;

    // Tells the receipts and the caches, and keeps the changes for the listeners. When the news is incomplete, it
    // takes a Transaction to catch up.
    void PassOn(const News& news);
    // The effect that tells the listeners what is unheard, or null.
    std::function<void()> TakeUnheard();
};

// The world as a batch of jobs sees it. Nothing leaves it, neither answer nor notice, until it is durable.
class Transaction
{
public:
    explicit Transaction(Ledger& ledger);
    // Rolls back what was not committed.
    ~Transaction();

    Transaction(const Transaction&) = delete;

    int64_t Now() const { return _now; }

    Value Read(const Path& path);
    // Holds the record of `path` against other servers' commits, as a read would, without reading it.
    void Guard(const Path& path) { _store.Guard(path); }
    // Whether the node has children: cheaper than reading them.
    bool HasChildren(const Path& path) { return !Keys(path, 1).empty(); }
    std::vector<std::string> Keys(const Path& path, size_t limit = SIZE_MAX, std::string_view after = "")
    {
        return _store.Keys(path, after, limit);
    }
    // The children in the range, as a map, with their keys in its order.
    std::pair<Value, std::vector<std::string>> Select(const Path& path, const Range& range);
    int64_t CountAbove(const Path& path, const Value& value) { return _store.CountAbove(path, value); }

    // Applies normalized changes as one commit. The `author` gets its `answer` together with its notices.
    void Apply(Changes changes, SessionPtr author = nullptr, Reply answer = {});
    // Normalizes the changes first.
    void Write(Changes changes);
    void Write(const Path& path, Value value) { Write({{path, std::move(value)}}); }

    Receipts& GetReceipts() { return _receipts; }

    // Runs after the commit, in the order added, or never. The news that the commit brings goes first.
    void Afterwards(std::function<void()> effect) { _effects.push_back(std::move(effect)); }
    // Whether it has read so much that it should be committed before taking on another job.
    bool IsFull() const;
    void Commit();
    // Leaves the commit to be made durable by the store's next Flush: its effects must wait for that.
    void CommitUnflushed();
    void RunEffects();
    std::vector<std::function<void()>> TakeEffects() { return std::exchange(_effects, {}); }

private:
    void Committed();

    Ledger& _ledger;
    Store& _store;
    Listeners& _listeners;
    Receipts& _receipts;
    const int64_t _now;
    std::vector<std::function<void()>> _effects;
    size_t _bytesRead = 0;
    bool _committed = false;
    // It tells the listeners the current values, which they still lack should it be rolled back.
    bool _catchesUp = false;
};

} // namespace tov::backend
