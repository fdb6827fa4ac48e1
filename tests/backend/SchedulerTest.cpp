// The service's thread commits the next batches while the last ones are being flushed: nothing may be told before a
// flush that started after its commit is over, nor out of turn.

#include "backend/service/Scheduler.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"
#include "main/TestLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>

namespace tov::backend
{

using testing::ElementsAre;

namespace
{

// A durable world whose flushes the test holds up or makes fail, and which cannot commit a 3.
class HeldStore : public Store
{
public:
    explicit HeldStore(const std::filesystem::path& folder) : _store(OpenSqliteStore(folder, true)) {}

    // The next `holding` flushes wait until `release` is set, and then fail if it holds an error.
    std::promise<void> entered;
    std::promise<std::optional<Error>> release;
    std::atomic<int> holding = 0;

    News Begin() override
    {
        _refused = false;
        return _store->Begin();
    }
    void Commit() override { _store->Commit(); }
    void CommitUnflushed() override
    {
        if (_refused)
            throw Error(ErrorCode::Storage, "The disk is full.");
        _store->CommitUnflushed();
        _commits += std::exchange(_wrote, false);
    }
    void Rollback() noexcept override { _store->Rollback(); }
    Value Read(const Path& path) override { return _store->Read(path); }
    std::vector<std::string> Keys(const Path& path, std::string_view after, size_t limit) override
    {
        return _store->Keys(path, after, limit);
    }
    void Apply(const Changes& changes) override
    {
        _refused =
            _refused || std::ranges::any_of(changes, [](const Change& change) { return change.value == Value(3); });
        _wrote = true;
        _store->Apply(changes);
    }
    std::vector<std::string> RankedKeys(const Path& path, const Range& range) override
    {
        return _store->RankedKeys(path, range);
    }
    int64_t CountAbove(const Path& path, const Value& value) override { return _store->CountAbove(path, value); }
    bool Flushes() const override { return true; }
    // How often the scheduler took the news.
    std::atomic<int> newsTaken = 0;
    News TakeNews() override
    {
        ++newsTaken;
        return _store->TakeNews();
    }

    // Once `lose` is set, flushes cannot tell until the scheduler abandons what was not flushed, of which the store
    // then holds only the commits in `kept`.
    std::atomic<bool> lose = false;
    std::set<uint64_t> kept;

    uint64_t Losses() const override { return _losses; }
    void Abandon() override { lose = false; }
    uint64_t LastCommit() const override { return _commits; }
    std::set<uint64_t> Kept(const std::vector<uint64_t>& /*commits*/) override { return kept; }

    void Flush() override
    {
        if (lose)
        {
            _losses = 1;
            throw Interrupted("The database has restarted.");
        }
        if (holding-- > 0)
        {
            if (_held++ == 0)
                entered.set_value();
            if (const std::optional<Error> failure = _released.get())
                throw *failure;
        }
        _store->Flush();
    }

private:
    std::shared_future<std::optional<Error>> _released = release.get_future().share();
    std::atomic<int> _held = 0;
    std::unique_ptr<Store> _store;
    bool _refused = false;
    bool _wrote = false;
    std::atomic<uint64_t> _commits = 0;
    std::atomic<uint64_t> _losses = 0;
};

struct Fixture
{
    TemporaryFolder folder;
    std::vector<std::string> told;
    std::mutex toldMutex;
    std::condition_variable toldMore;
    HeldStore* store = new HeldStore(folder.Path());
    Ledger ledger{std::unique_ptr<Store>(store)};
    Scheduler scheduler{ledger};

    void Tell(std::string what)
    {
        {
            std::lock_guard lock(toldMutex);
            told.push_back(std::move(what));
        }
        toldMore.notify_all();
    }

    void WaitUntilTold(size_t count)
    {
        std::unique_lock lock(toldMutex);
        toldMore.wait(lock, [&] { return told.size() >= count; });
    }

    std::vector<std::string> Told()
    {
        std::lock_guard lock(toldMutex);
        return told;
    }

    // Starts the thread, with its first flush held while it makes a write of `value` durable.
    void StartWithFirstFlushHeld(const Path& path, int value)
    {
        scheduler.StartThread();
        store->holding = 1;
        scheduler.Post(Writes(path, value));
        store->entered.get_future().get();
    }

    // A write of `value` that says so once it is done, or why it failed.
    Job Writes(const Path& path, int value)
    {
        const std::string name = "wrote " + std::to_string(value);
        return {[this, path, value, name](Transaction& world) {
                    world.Write(path, value);
                    world.Afterwards([this, name] { Tell(name); });
                },
                [this, name](const Error& error) { Tell(name + " failed: " + error.what()); }};
    }
};

const Path Seeds = Path::Parse("QVY_prod/Players/p/seeds/count");

} // namespace

TEST(SchedulerTest, WritesToOnePathInOneBatchKeepTheirTurnAndWaitForTheirFlush)
{
    test::ExpectError("The disk is full.");
    Fixture world;
    world.store->holding = 2;
    // Both wait before the thread starts, and so make one batch.
    world.scheduler.Post(world.Writes(Seeds, 1));
    world.scheduler.Post(world.Writes(Seeds, 2));
    world.scheduler.StartThread();
    world.store->entered.get_future().get();

    // The next batches run, and see the last one, while that is still being flushed, and so is theirs; nobody is told,
    // not even of a commit that failed.
    world.scheduler.Post(world.Writes(Seeds, 3));
    Value seen;
    std::promise<void> read;
    world.scheduler.Post({[&](Transaction& transaction) {
                              seen = transaction.Read(Seeds);
                              transaction.Afterwards([&] { read.set_value(); });
                          },
                          [](const Error&) {}});
    EXPECT_TRUE(world.Told().empty());
    world.store->release.set_value(std::nullopt);
    read.get_future().get();
    EXPECT_EQ(seen, Value(2));
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1", "wrote 2", "wrote 3 failed: The disk is full."));
}

TEST(SchedulerTest, AFailedFlushTellsNobodyThatTheirWriteIsDone)
{
    test::ExpectError("The disk failed.");
    Fixture world;
    world.StartWithFirstFlushHeld(Seeds, 1);
    world.store->release.set_value(Error(ErrorCode::Storage, "The disk failed."));
    // Before anything else is committed, since a later flush that returned would have made the write durable.
    world.WaitUntilTold(1);
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1 failed: The disk failed."));

    // The flushes after it go on, and the stopped scheduler still finishes what waits.
    world.scheduler.Post(world.Writes(Seeds, 2));
    world.scheduler.Stop();
    world.scheduler.Post(world.Writes(Seeds, 4));
    world.scheduler.RunWaiting();
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1 failed: The disk failed.", "wrote 2", "wrote 4"));
}

// A store may begin a transaction with what it read before the news came, so news that came while jobs waited is still
// taken once they are done: the service's thread runs again for as long as news is left.
TEST(SchedulerTest, NewsThatCameWhileJobsWaitedIsTakenOnceTheyAreDone)
{
    Fixture world;
    world.scheduler.Post(world.Writes(Seeds, 1));
    world.scheduler.AnnounceNews();
    world.scheduler.RunWaiting();
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1"));
    EXPECT_EQ(world.store->newsTaken, 0);
    world.scheduler.RunWaiting();
    EXPECT_EQ(world.store->newsTaken, 1);
    world.scheduler.RunWaiting();
    EXPECT_EQ(world.store->newsTaken, 1);
}

TEST(SchedulerTest, ABatchCommittedDuringAFlushIsToldOnceTheNextFlushReturns)
{
    Fixture world;
    world.StartWithFirstFlushHeld(Seeds, 1);

    // The second flush starts without waiting for the first, and makes the first batch durable as well.
    world.scheduler.Post(world.Writes(Seeds, 2));
    world.scheduler.Await([](Transaction&) {});
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1", "wrote 2"));
    world.store->release.set_value(std::nullopt);
}

// A store that came back without some of the commits that were waiting for their flush: those before the first that
// it lost are told in their turn, and from that one on the jobs run again, each told once.
TEST(SchedulerTest, BatchesThatTheStoreLostBeforeTheirFlushRunAgainInTheirTurn)
{
    Fixture world;
    world.StartWithFirstFlushHeld(Seeds, 1);

    std::atomic<int> runs = 0;
    world.store->kept = {1};
    world.store->lose = true;
    Job second = world.Writes(Seeds, 2);
    world.scheduler.Post({[&runs, run = second.run](Transaction& transaction) {
                              ++runs;
                              run(transaction);
                          },
                          second.fail});
    world.WaitUntilTold(2);
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1", "wrote 2"));
    EXPECT_EQ(runs, 2);
    world.store->release.set_value(std::nullopt);
    world.scheduler.Await([](Transaction&) {});
    EXPECT_THAT(world.Told(), ElementsAre("wrote 1", "wrote 2"));
}

} // namespace tov::backend
