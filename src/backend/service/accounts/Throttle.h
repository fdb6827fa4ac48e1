#pragma once

#include "backend/service/Transaction.h"

namespace tov::backend
{

// Counts attempts in the store, so that every server of one world counts the same ones and a restart forgets none.
// Each kind has a node of its own, keyed by a digest of what is counted.
class StoredCounts
{
public:
    StoredCounts(std::string_view kind, int64_t memoryMilliseconds)
        : _node(Path::System() / "throttles" / kind), _memoryMilliseconds(memoryMilliseconds)
    {
    }

    // Forgets, a slice at a time, the records that have not been touched for long.
    void ForgetOld(Transaction& world);

protected:
    Path RecordOf(std::string_view key) const;
    // Writes the record of `key`, and forgets a few old records whenever it is a new one.
    void MakeRecord(Transaction& world, std::string_view key, Value record);

private:
    // Looks at the next `count` records.
    void ForgetOld(Transaction& world, size_t count);

    const Path _node;
    const int64_t _memoryMilliseconds;
    std::string _cursor;
};

// Slows down repeated attempts on one account: after a few free ones, each must wait twice as long as the one before.
class Throttle : public StoredCounts
{
public:
    Throttle(std::string_view kind, int freeAttempts);

    // Counts an attempt before its outcome is known, so that attempts made all at once count too.
    bool Admit(Transaction& world, std::string_view key);
    void Forgive(Transaction& world, std::string_view key) { world.Write(RecordOf(key), Value()); }

private:
    const int _freeAttempts;
};

// Lets `limit` attempts through in each window of time, per key. A limit of 0 lets all through.
class RateLimit : public StoredCounts
{
public:
    RateLimit(std::string_view kind, int64_t limit, int64_t windowMilliseconds)
        : StoredCounts(kind, windowMilliseconds), _limit(limit), _windowMilliseconds(windowMilliseconds)
    {
    }

    bool Admit(Transaction& world, std::string_view key);
    // Whether Admit would let an attempt through, without counting one.
    bool Allows(Transaction& world, std::string_view key) const;

private:
    const int64_t _limit;
    const int64_t _windowMilliseconds;
};

} // namespace tov::backend
