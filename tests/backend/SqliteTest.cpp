// The world's file: a world made before the clients' receipts had a table of their own opens with all that it held.

#include "backend/store/Sqlite.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <future>

namespace tov::backend
{

namespace
{

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

// A world as the first version made it, with a few values and receipts.
void MakeFirstVersion(const fs::path& file)
{
    const Path receipts = Path::System() / "clientReceipts";
    WriteFileAtomically(file, "");
    Connection old(file);
    old.Execute("PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; BEGIN; PRAGMA application_id = 1416590945;"
                "PRAGMA user_version = 1;"
                "CREATE TABLE leaves (path TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;"
                "CREATE TABLE ranks (node TEXT, key TEXT, sort_key BLOB NOT NULL, PRIMARY KEY (node, key)) "
                "WITHOUT ROWID;"
                "CREATE INDEX ranks_in_order ON ranks (node, sort_key); COMMIT");
    Statement put(old, "INSERT INTO leaves VALUES (?1, ?2)");
    for (const auto& [path, value] :
         std::vector<std::pair<Path, std::string>>{{Path::System() / "accounts" / "u" / "generation", "3"},
                                                   {receipts / "b_2", "10 4 4 0"},
                                                   {receipts / "a_1", "20 9"},
                                                   {receipts / "c_3" / "deeper", "30 1 1 5"},
                                                   {Path::System() / "receiptsAfter", "x"},
                                                   {Path::Parse("QVY_prod/Players/u/seeds"), "7"}})
        put.Run(path.Text(), value);
}

} // namespace

TEST(SqliteWorld, AWorldMadeBeforeTheReceiptsHadATableOfTheirOwnOpensWithAllItHeldAndGoesOn)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / SqliteFileName;
    const Path receipts = Path::System() / "clientReceipts";
    MakeFirstVersion(file);
    const Value held =
        Value::Map{{"accounts", Value::Map{{"u", Value::Map{{"generation", "3"}}}}},
                   {"clientReceipts",
                    Value::Map{{"a_1", "20 9"}, {"b_2", "10 4 4 0"}, {"c_3", Value::Map{{"deeper", "30 1 1 5"}}}}},
                   {"receiptsAfter", "x"}};
    const auto read = [](Store& store, const Path& path) {
        store.Begin();
        Value value = store.Read(path);
        store.Commit();
        return value;
    };
    {
        const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path(), true);
        EXPECT_EQ(read(*store, Path::System()), held);
        EXPECT_EQ(read(*store, Path::Parse("QVY_prod/Players/u/seeds")), "7");
        store->Begin();
        EXPECT_EQ(store->Keys(Path::System(), "", 10),
                  (std::vector<std::string>{"accounts", "clientReceipts", "receiptsAfter"}));
        EXPECT_EQ(store->Keys(receipts, "a_1", 10), (std::vector<std::string>{"b_2", "c_3"}));
        store->Apply({{receipts / "b_2", "11 5"}, {receipts / "a_0", "1 1"}, {receipts / "c_3", Value()}});
        // A value below one replaces it, so that nothing is left once it goes; and one above replaces what is below.
        store->Apply({{receipts / "d_4", "4"}, {receipts / "d_4" / "deeper", "5"}});
        store->Apply({{receipts / "d_4" / "deeper", Value()}});
        store->Apply({{receipts / "e_5" / "deeper", "6"}, {receipts / "e_5", "7"}});
        store->Commit();
    }
    const std::unique_ptr<Store> reopened = OpenSqliteStore(folder.Path(), true);
    EXPECT_EQ(read(*reopened, receipts), (Value::Map{{"a_0", "1 1"}, {"a_1", "20 9"}, {"b_2", "11 5"}, {"e_5", "7"}}));
    const std::unique_ptr<Store> reader = reopened->OpenReader();
    EXPECT_EQ(read(*reader, Path::System() / "receiptsAfter"), "x");
    EXPECT_EQ(read(*reader, receipts / "a_1"), "20 9");

    reopened->Begin();
    reopened->Apply({{Path::System(), Value()}});
    reopened->Commit();
    EXPECT_EQ(read(*reader, Path()),
              (Value::Map{{"QVY_prod", Value::Map{{"Players", Value::Map{{"u", Value::Map{{"seeds", "7"}}}}}}}}));
}

TEST(SqliteWorld, ADamagedWorldOfTheFirstVersionIsReportedAndLeftAsItIs)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / SqliteFileName;
    MakeFirstVersion(file);
    {
        // The last page holds the index of ranks, which the move of the receipts never reads: only the check finds it.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(fs::file_size(file) - 1024));
        bytes << std::string(1024, 'x');
    }
    const auto before = ReadFile(file);
    EXPECT_THAT([&] { OpenSqliteStore(folder.Path(), true); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("is damaged")));
    EXPECT_TRUE(ReadFile(file) == before);
}

// Another process that opens the world at the same time may move the receipts first: this one then finds them moved.
TEST(SqliteWorld, AWorldOfTheFirstVersionOpensWhileAnotherProcessMovesItsReceipts)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / SqliteFileName;
    MakeFirstVersion(file);
    Connection other(file);
    other.Execute("BEGIN IMMEDIATE");
    auto opened = std::async(std::launch::async, [&] { return OpenSqliteStore(folder.Path(), true); });
    // It has read the version by now, and waits for the file.
    EXPECT_EQ(opened.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    other.Execute("CREATE TABLE receipts (path TEXT NOT NULL UNIQUE, value NOT NULL);"
                  "INSERT INTO receipts (path, value) SELECT path, value FROM leaves "
                  "WHERE path GLOB '.system/clientReceipts/?*' ORDER BY path;"
                  "DELETE FROM leaves WHERE path GLOB '.system/clientReceipts/?*';"
                  "PRAGMA user_version = 2; COMMIT");
    const std::unique_ptr<Store> store = opened.get();
    store->Begin();
    EXPECT_EQ(store->Read(Path::System() / "clientReceipts" / "a_1"), "20 9");
    store->Rollback();
}

// A durable world copies its journal into its file beside the writer, which copies only the few pages left: the
// journal starts afresh at about the same length as when the writer copied all of it, the writer is told of no change
// by another connection, and all that was written is there when the world opens again.
TEST(SqliteWorld, ADurableWorldCopiesItsJournalBesideTheWriter)
{
    const TemporaryFolder folder;
    const fs::path journal = folder.Path() / (std::string(SqliteFileName) + "-wal");
    constexpr int Players = 100;
    constexpr int Rounds = 800;
    const auto noteOf = [](int player) { return Path::Parse("QVY_prod/Players/p" + std::to_string(player) + "/note"); };
    const auto valueOf = [](int round) { return std::string(400, 'x') + std::to_string(round); };
    {
        const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path(), true);
        for (int round = 0; round < Rounds; ++round)
        {
            EXPECT_FALSE(store->Begin().isIncomplete) << round;
            Changes changes;
            for (int player = 0; player < Players; ++player)
                changes.push_back({noteOf(player), valueOf(round)});
            store->Apply(changes);
            store->Commit();
        }
        // Each round writes some 100 pages: the journal is at least twice as long if it starts afresh only once the
        // writer copies all of it, at four times the length at which it is copied.
        EXPECT_LT(fs::file_size(journal), 2 * 16'000 * (SqlitePageBytes + 24));
    }
    const std::unique_ptr<Store> store = OpenSqliteStore(folder.Path(), true);
    store->Begin();
    for (const int player : {0, Players - 1})
        EXPECT_EQ(store->Read(noteOf(player)), valueOf(Rounds - 1));
    store->Rollback();
}

} // namespace tov::backend
