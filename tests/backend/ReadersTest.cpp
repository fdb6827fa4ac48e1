// Ranks and boards are read beside the writer, on a connection of their own: a reader sees only what is committed.

#include "backend/World.h"
#include "backend/store/Ranking.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace tov::backend
{

namespace
{

const Path Board = Path::Parse("QVY_prod/Communauté/Leaderboard/fruits");
const Range Everyone{.orderBy = RankingChild, .limit = 1'000'000};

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

TEST(StoreReader, SeesWhatIsCommittedAndNothingOfTheTransactionUnderWay)
{
    const TemporaryFolder folder;
    const std::unique_ptr<Store> writer = OpenSqliteStore(folder.Path(), true);
    Commit(*writer, {{Board, Value::Map{{"a", Row(10)}, {"b", Row(20)}}}});
    const std::unique_ptr<Store> reader = writer->OpenReader();
    ASSERT_NE(reader, nullptr);

    writer->Begin();
    writer->Apply({{Board / "c", Row(30)}, {Board / "d", Row(40)}, {Board / "a", Value()}, {Board / "b" / "score", 5}});
    EXPECT_EQ(writer->CountAbove(Board, 0), 3);
    EXPECT_EQ(writer->CountAbove(Board, 15), 2);
    reader->Begin();
    EXPECT_EQ(reader->CountAbove(Board, 0), 2);
    EXPECT_EQ(reader->CountAbove(Board, 15), 1);
    EXPECT_EQ(reader->RankedKeys(Board, Everyone), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader->Read(Board / "b" / "score"), 20);
    EXPECT_THROW(reader->Apply({{Board / "d", Row(1)}}), ReadOnly);
    reader->Commit();
    writer->Commit();

    reader->Begin();
    EXPECT_EQ(reader->CountAbove(Board, 15), 2);
    EXPECT_EQ(reader->CountAbove(Board, 0), 3);
    EXPECT_EQ(reader->RankedKeys(Board, Everyone), (std::vector<std::string>{"b", "c", "d"}));
    reader->Commit();

    // A rolled back transaction leaves the committed order as it was, for the writer and the reader.
    writer->Begin();
    writer->Apply({{Board.Parent(), Value()}});
    EXPECT_EQ(writer->CountAbove(Board, 0), 0);
    writer->Rollback();
    EXPECT_EQ(writer->CountAbove(Board, 0), 3);
    reader->Begin();
    EXPECT_EQ(reader->CountAbove(Board, 0), 3);
    reader->Commit();
}

// Nothing leaves the world before it is durable, and a reader may have seen a commit that no flush has taken in yet.
TEST(StoreReader, EndsOnlyOnceWhatItMayHaveSeenIsDurable)
{
    const TemporaryFolder folder;
    const std::unique_ptr<Store> writer = OpenSqliteStore(folder.Path(), true);
    const std::unique_ptr<Store> reader = writer->OpenReader();
    writer->Begin();
    writer->Apply({{Board / "a", Row(10)}});
    writer->CommitUnflushed();
    std::future<Value> read = std::async(std::launch::async, [&] {
        reader->Begin();
        Value score = reader->Read(Board / "a" / "score");
        reader->Commit();
        return score;
    });
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    writer->Flush();
    EXPECT_EQ(read.get(), 10);
}

// Every commit adds two rows, and a transaction that adds one is rolled back: a reader that ever counts an odd number
// has seen a transaction under way.
TEST(StoreReader, CountsAndBoardsBesideTheWriterAreOfACommittedState)
{
    const TemporaryFolder folder;
    const std::unique_ptr<Store> writer = OpenSqliteStore(folder.Path(), true);
    Commit(*writer, {{Board, Value::Map{{"start", Row(0)}, {"next", Row(1)}}}});
    constexpr int Commits = 300;
    std::atomic<bool> done = false;
    std::vector<std::thread> readers;
    std::atomic<int> oddCounts = 0;
    std::atomic<int> oddBoards = 0;
    std::atomic<int> shrank = 0;
    for (int thread = 0; thread < 2; ++thread)
    {
        readers.emplace_back([&] {
            const std::unique_ptr<Store> reader = writer->OpenReader();
            int64_t last = 0;
            while (!done)
            {
                reader->Begin();
                const int64_t count = reader->CountAbove(Board, -1);
                const size_t rows = reader->RankedKeys(Board, Everyone).size();
                reader->Commit();
                oddCounts += count % 2 != 0;
                oddBoards += rows % 2 != 0;
                shrank += count < last;
                last = count;
            }
        });
    }
    for (int commit = 0; commit < Commits; ++commit)
    {
        writer->Begin();
        writer->Apply({{Board / ("x" + std::to_string(commit)), Row(commit)}});
        // Long enough for the readers to look in between.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        writer->Rollback();
        writer->Begin();
        writer->Apply({{Board / ("a" + std::to_string(commit)), Row(commit)}});
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        writer->Apply({{Board / ("b" + std::to_string(commit)), Row(commit)}});
        writer->CommitUnflushed();
        writer->Flush();
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(oddCounts, 0);
    EXPECT_EQ(oddBoards, 0);
    EXPECT_EQ(shrank, 0);
    writer->Begin();
    EXPECT_EQ(writer->CountAbove(Board, -1), 2 + 2 * Commits);
    writer->Rollback();
}

Arguments Score(int score)
{
    return {{"gameID", "fruits"}, {"score", std::to_string(score)}, {"name", "Ana"}, {"avatarIndex", "2"}};
}

} // namespace

WORLD_SUITE(RanksBesideWrites);

// The asker's score stays, so its rank is read beside the writer; each newcomer's score is written.
TEST_P(RanksBesideWrites, ARankAskedRightAfterAWriteCountsIt)
{
    const auto rank = [&](const Player& player, int score) {
        return std::stoi(Call(player, "rank-MiniGames_SetScoreAndGetRank", Score(score)).body);
    };
    const Player asker = Join("asker");
    EXPECT_EQ(rank(asker, 5), 0);
    for (int newcomer = 1; newcomer <= 12; ++newcomer)
    {
        const Player player = Join("newcomer" + std::to_string(newcomer));
        EXPECT_EQ(rank(player, 10 + newcomer), 0);
        EXPECT_EQ(rank(asker, 0), newcomer);
        // Its own better score counts at once too.
        EXPECT_EQ(rank(player, 5), 0);
    }
    EXPECT_EQ(rank(asker, 100), 0);
    EXPECT_EQ(rank(Join("last"), 0), 13);
}

} // namespace tov::backend
