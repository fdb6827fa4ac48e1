// A rank is counted in memory, beside the table of ranks: it must follow every commit, rollback and reopening, and
// another server's or process's commits.

#include "backend/store/PostgresStore.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"
#include "server/PostgresProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tov::backend
{

namespace
{

const Path Board = Path::Parse("QVY_prod/Communauté/Leaderboard/fruits");

Value Row(int score)
{
    return Value::Map{{"score", score}, {"name", "Ana"}};
}

void Commit(Store& store, const Changes& changes)
{
    store.Begin();
    store.Apply(changes);
    store.Commit();
}

enum class Kind
{
    Sqlite,
    Postgres
};

class RankCount : public testing::TestWithParam<Kind>
{
protected:
    std::unique_ptr<Store> Open()
    {
        if (GetParam() == Kind::Sqlite)
            return OpenSqliteStore(_folder.Path(), true);
        if (!_postgres)
            _postgres.emplace();
        return OpenPostgresStore(_postgres->Address(), true);
    }

    // How many rows of the board score above each of these.
    static std::vector<int64_t> Above(Store& store, std::initializer_list<int> scores)
    {
        std::vector<int64_t> counts;
        for (const int score : scores)
            counts.push_back(store.CountAbove(Board, score));
        return counts;
    }

    TemporaryFolder _folder;
    std::optional<test::PostgresProcess> _postgres;
};

TEST_P(RankCount, FollowsCommitsRollbacksAndReopening)
{
    using Counts = std::vector<int64_t>;
    std::unique_ptr<Store> store = Open();
    Commit(*store, {{Board, Value::Map{{"a", Row(10)}, {"b", Row(20)}, {"c", Row(30)}}}});
    EXPECT_EQ(Above(*store, {0, 10, 25, 30}), (Counts{3, 2, 1, 0}));

    // A child's score, a child that goes, and one whose score is a text, which sorts above every number.
    Commit(*store, {{Board / "a" / "score", 40}, {Board / "b", Value()}, {Board / "d", Value::Map{{"score", "x"}}}});
    EXPECT_EQ(Above(*store, {0, 35, 40}), (Counts{3, 2, 1}));

    // What a transaction changed counts within it, and not once it is rolled back.
    store->Begin();
    store->Apply({{Board / "e", Row(50)}, {Board / "f", Row(60)}, {Board / "c", Value()}});
    EXPECT_EQ(Above(*store, {0, 35}), (Counts{4, 4}));
    store->Rollback();
    EXPECT_EQ(Above(*store, {0, 35}), (Counts{3, 2}));

    // The whole board at once, written over from above it.
    Commit(*store, {{Board.Parent(), Value::Map{{"fruits", Value::Map{{"x", Row(5)}, {"y", Row(6)}}}}}});
    EXPECT_EQ(Above(*store, {0, 5, 35}), (Counts{2, 1, 0}));

    store.reset();
    store = Open();
    store->Begin();
    EXPECT_EQ(Above(*store, {0, 5, 35}), (Counts{2, 1, 0}));
    store->Rollback();
}

INSTANTIATE_TEST_SUITE_P(, RankCount, testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const testing::TestParamInfo<Kind>& kind) {
                             return kind.param == Kind::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST(PostgresRankCount, FollowsTheCommitsOfAnotherServer)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    Commit(*north, {{Board, Value::Map{{"a", Row(10)}, {"b", Row(20)}}}});
    south->TakeNews();
    EXPECT_EQ(south->CountAbove(Board, 15), 1);
    Commit(*north, {{Board / "c", Row(30)}, {Board / "a" / "score", 25}});
    // The news comes with the next transaction too.
    south->Begin();
    EXPECT_EQ(south->CountAbove(Board, 15), 3);
    south->Rollback();
    Commit(*north, {{Board.Parent(), Value()}});
    south->TakeNews();
    EXPECT_EQ(south->CountAbove(Board, 0), 0);
}

// A server that others keep busy may begin a transaction with what it read along with its last commit: a rank that it
// counts is still never older than the transaction, whether it first read a row of the board, which holds the board's
// record, another record, or nothing.
TEST(PostgresRankCount, CountsWhatAnotherServerCommittedAfterItsOwnLastCommit)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    Commit(*north, {{Board, Value::Map{{"a", Row(10)}, {"b", Row(20)}}}});
    for (int score = 30; score < 36; ++score)
    {
        // South commits as a batch does, then north adds a row above 15.
        south->Begin();
        south->Apply({{Path::Parse("QVY_prod/Players/bo/level"), score}});
        south->CommitUnflushed();
        Commit(*north, {{Board / std::to_string(score), Row(score)}});
        int64_t above = -1;
        for (int attempt = 0; attempt < 3 && above < 0; ++attempt)
        {
            south->Begin();
            try
            {
                if (score % 3 == 1)
                    south->Read(Board / "a");
                if (score % 3 == 2)
                    south->Read(Path::Parse("QVY_prod/Players/bo/level"));
                above = south->CountAbove(Board, 15);
                south->Commit();
            }
            catch (const Interrupted&)
            {
                above = -1;
                south->Rollback();
            }
        }
        EXPECT_EQ(above, score - 28);
    }
}

// A process on the same file, such as an operator's command, tells nothing: the store asks the file about once a
// second, and only the commits of another connection are news.
TEST(SqliteRankCount, FollowsTheCommitsOfAnotherProcess)
{
    const TemporaryFolder folder;
    const std::unique_ptr<Store> server = OpenSqliteStore(folder.Path(), true);
    const std::unique_ptr<Store> command = OpenSqliteStore(folder.Path(), true);
    std::atomic<int> ticks = 0;
    server->Follow([&] { ++ticks; });
    const auto nextTick = [&] {
        const int seen = ticks;
        for (int wait = 0; wait < 500 && ticks == seen; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(ticks, seen);
    };

    Commit(*command, {{Board, Value::Map{{"a", Row(10)}, {"b", Row(20)}}}});
    nextTick();
    EXPECT_TRUE(server->TakeNews().isIncomplete);
    EXPECT_EQ(server->CountAbove(Board, 15), 1);
    EXPECT_FALSE(server->TakeNews().isIncomplete);

    Commit(*server, {{Board / "c", Row(30)}});
    nextTick();
    EXPECT_FALSE(server->TakeNews().isIncomplete);

    // The news comes with the next transaction too.
    Commit(*command, {{Board / "a" / "score", 25}});
    nextTick();
    EXPECT_TRUE(server->Begin().isIncomplete);
    EXPECT_EQ(server->CountAbove(Board, 15), 3);
    server->Rollback();
    server->Follow(nullptr);
}

} // namespace
} // namespace tov::backend
