/*
 * Limits how often something may be done, with counts kept in the database under a digest of their
 * key. Throttle makes the waits grow, while RateLimit allows a number of attempts per window. Both
 * write through MakeRecord, which also clears away old records.
 */
#include "backend/service/accounts/Throttle.h"

#include "backend/common/Crypto.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

constexpr int64_t FirstWaitMilliseconds = 2000;
constexpr int MaxDoublings = 9;
constexpr int64_t ThrottleMemoryMilliseconds = 3'600'000;
constexpr size_t SweptAtOnce = 512;
// Looked at for each record that is made, so that records are forgotten as fast as attempts make them, however many
// the chores could not keep up with.
constexpr size_t SweptForEachNew = 2;

} // namespace

Path StoredCounts::RecordOf(std::string_view key) const
{
    return _node / Digest(key);
}

void StoredCounts::ForgetOld(Transaction& world)
{
    ForgetOld(world, SweptAtOnce);
}

void StoredCounts::MakeRecord(Transaction& world, std::string_view key, Value record)
{
    const Path path = RecordOf(key);
    if (world.Read(path).IsNull())
        ForgetOld(world, SweptForEachNew);
    world.Write(path, std::move(record));
}

void StoredCounts::ForgetOld(Transaction& world, size_t count)
{
    const std::vector<std::string> keys = world.Keys(_node, count, _cursor);
    // Fewer keys than asked for means the end was reached, so the next round starts from the
    // beginning.
    _cursor = keys.size() < count ? "" : keys.back();
    Changes forgotten;
    for (const std::string& key : keys)
    {
        if (world.Read(_node / key)["touchedAt"].AsInt64() + _memoryMilliseconds < world.Now())
            forgotten.push_back({_node / key, Value()});
    }
    if (!forgotten.empty())
        world.Write(std::move(forgotten));
}

// An hour on top of the longest wait, 2000 << 9 or 1,024,000 ms, so that no record is forgotten
// while its wait still runs.
Throttle::Throttle(std::string_view kind, int freeAttempts)
    : StoredCounts(kind, ThrottleMemoryMilliseconds + (FirstWaitMilliseconds << MaxDoublings)),
      _freeAttempts(freeAttempts)
{
}

bool Throttle::Admit(Transaction& world, std::string_view key)
{
    const Path record = RecordOf(key);
    const Value stored = world.Read(record);
    const int64_t attempts = stored["attempts"].AsInt64();
    // A refusal writes nothing, so trying too early does not lengthen the wait.
    if (attempts >= _freeAttempts && world.Now() < stored["nextAt"].AsInt64())
        return false;
    // With 5 free attempts, the fifth gives 0 and a wait of 2 seconds, the sixth 1 and 4 seconds.
    // From the fourteenth on it stays at 1024 seconds.
    const int64_t beyondFree = attempts + 1 - _freeAttempts;
    const int64_t nextAt = world.Now() + (FirstWaitMilliseconds << std::clamp<int64_t>(beyondFree, 0, MaxDoublings));
    MakeRecord(world, key, Value::Map{{"attempts", attempts + 1}, {"nextAt", nextAt}, {"touchedAt", world.Now()}});
    return true;
}

// Asks without counting; Admit is what uses up an attempt. A limit of zero or less means no limit.
bool RateLimit::Allows(Transaction& world, std::string_view key) const
{
    if (_limit <= 0)
        return true;
    const Value stored = world.Read(RecordOf(key));
    const bool fresh = stored.IsNull() || stored["touchedAt"].AsInt64() + _windowMilliseconds <= world.Now();
    return fresh || stored["count"].AsInt64() < _limit;
}

bool RateLimit::Admit(Transaction& world, std::string_view key)
{
    if (_limit <= 0)
        return true;
    const Path record = RecordOf(key);
    const Value stored = world.Read(record);
    const bool fresh = stored.IsNull() || stored["touchedAt"].AsInt64() + _windowMilliseconds <= world.Now();
    const int64_t count = fresh ? 0 : stored["count"].AsInt64();
    if (count >= _limit)
        return false;
    // `touchedAt` stays at the first attempt of the window, so later ones do not extend it.
    MakeRecord(world, key,
               Value::Map{{"count", count + 1}, {"touchedAt", fresh ? world.Now() : stored["touchedAt"].AsInt64()}});
    return true;
}

} // namespace tov::backend
