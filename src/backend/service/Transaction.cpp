/*
 * Carries a batch of work on the store and holds back its notices and answers until the commit.
 * Starting a Transaction takes in what other servers committed, each Apply queues an effect, and a
 * commit puts the others' news in front of those effects for the caller to run or take. A
 * Transaction destroyed before its commit rolls back and lets the caches know.
 */
#include "backend/service/Transaction.h"

#include "backend/store/Ranking.h"
#include "core/Clock.h"

namespace tov::backend
{

namespace
{

constexpr size_t FullBytes = 1 << 20;

} // namespace

void Ledger::PassOn(const News& news)
{
    for (const Changes& changes : news.commits)
    {
        if (onChange)
            onChange(changes);
        receipts.Forget(changes);
        unheard.push_back(changes);
    }
    if (!news.isIncomplete)
        return;
    if (onAnyChange)
        onAnyChange();
    receipts.Forget();
    listenersAreBehind = true;
}

std::function<void()> Ledger::TakeUnheard()
{
    if (unheard.empty())
        return nullptr;
    // The list is moved out, so each commit is published once. The listeners are held by reference
    // and must outlive the effect.
    return [&listeners = listeners, unheard = std::exchange(unheard, {})] {
        for (const Changes& changes : unheard)
            listeners.Publish(changes, nullptr, {});
    };
}

Transaction::Transaction(Ledger& ledger)
    : _ledger(ledger), _store(*ledger.store), _listeners(ledger.listeners), _receipts(ledger.receipts),
      _now(Clock::UnixMillis())
{
    try
    {
        ledger.PassOn(_store.Begin());
        if (ledger.listenersAreBehind && ledger.beforeCatchingUp)
            ledger.beforeCatchingUp(*this);
        if (ledger.listenersAreBehind)
        {
            // What they would have heard is in the current values.
            ledger.unheard.clear();
            // The current values are read here, inside the transaction, and only their publishing
            // waits for the commit.
            Afterwards([&listeners = _listeners, current = _listeners.Current([this](const Path& path) {
                return _store.Read(path);
            })] { listeners.PublishCurrent(current); });
            _catchesUp = true;
        }
        ledger.listenersAreBehind = false;
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor threw, so the store is
        // rolled back here. The flag for the listeners is still set then, and the next transaction
        // tries again.
        _store.Rollback();
        throw;
    }
}

Transaction::~Transaction()
{
    if (_committed)
        return;
    // The constructor has already cleared this flag, so without setting it again no later
    // transaction would catch up.
    if (_catchesUp)
        _ledger.listenersAreBehind = true;
    _store.Rollback();
    _receipts.Forget();
    if (_ledger.onAnyChange)
        _ledger.onAnyChange();
}

Value Transaction::Read(const Path& path)
{
    Value value = _store.Read(path);
    _bytesRead += Weigh(value, 0);
    return value;
}

std::pair<Value, std::vector<std::string>> Transaction::Select(const Path& path, const Range& range)
{
    // For a ranking, the store picks the keys and only the chosen children are read. Otherwise the
    // whole node is read, and counts in full towards IsFull.
    const bool ranked = IsRanked(path) && range.orderBy == RankingChild;
    const Value all = ranked ? Value() : Read(path);
    std::vector<std::string> keys = ranked ? _store.RankedKeys(path, range) : SelectKeys(all, range);
    Value children;
    for (const std::string& key : keys)
        children.Set(key, ranked ? Read(path / key) : all[key]);
    return {std::move(children), std::move(keys)};
}

void Transaction::Apply(Changes changes, SessionPtr author, Reply answer)
{
    if (_ledger.onChange)
        _ledger.onChange(changes);
    _store.Apply(changes);
    // The effects may run once the transaction is gone.
    Afterwards([&listeners = _listeners, changes = std::move(changes), author = std::move(author),
                answer = std::move(answer)]() mutable { listeners.Publish(changes, author.get(), std::move(answer)); });
}

void Transaction::Write(Changes changes)
{
    for (Change& change : changes)
    {
        change.value = Normalize(change.value, change.path.Depth());
        // All timestamps resolved in one transaction get the same time, the one at which it began.
        ResolveTimestamps(change.value, _now);
    }
    Apply(std::move(changes));
}

bool Transaction::IsFull() const
{
    // Only what went through Read counts. Reads weighing 600,000 and 500,000 pass the limit of
    // 1,048,576; nothing is refused then, the caller has to ask.
    return _bytesRead >= FullBytes;
}

void Transaction::Commit()
{
    _receipts.Save();
    _store.Commit();
    Committed();
}

void Transaction::CommitUnflushed()
{
    _receipts.Save();
    _store.CommitUnflushed();
    Committed();
}

void Transaction::Committed()
{
    _committed = true;
    if (std::function<void()> unheard = _ledger.TakeUnheard())
        _effects.insert(_effects.begin(), std::move(unheard));
}

void Transaction::RunEffects()
{
    for (const std::function<void()>& effect : _effects)
        effect();
}

} // namespace tov::backend
