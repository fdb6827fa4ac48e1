// The world's file: its journal is written a commit at a time, so that what one connection commits another reads
// whole, and so does a copy of the files taken right after the commit, as a restart after a crash would find them; and
// a world made before the clients' receipts had a table of their own opens with all that it held.

#include "backend/store/Sqlite.h"
#include "backend/store/SqliteStore.h"
#include "core/Files.h"

#include <gtest/gtest.h>

namespace tov::backend
{

namespace
{

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

constexpr int64_t Rows = 2000;
constexpr int64_t EveryRewritten = 7;

// The rows, the rewritten ones among them, their bytes, and whether the file is sound.
std::vector<Value> Contents(Connection& db)
{
    Statement count(db, "SELECT count(*), count(*) FILTER (WHERE v GLOB 'z*'), sum(length(v)) FROM t");
    std::vector<Value> contents;
    count.ForEach([&](Statement& row) {
        for (int column = 0; column < 3; ++column)
            contents.push_back(row.Scalar(column));
    });
    contents.push_back(Statement(db, "PRAGMA integrity_check").Single());
    return contents;
}

} // namespace

TEST(SqliteJournal, ACommitOfAnySizeReadsBackWholeBesideItAndFromACopyOfTheFiles)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "a.db";
    WriteFileAtomically(file, "");
    Connection writer(file);
    writer.Execute("PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                   "PRAGMA wal_autocheckpoint = 0; CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
    Connection reader(file);
    const std::vector<Value> before = Contents(reader);

    // A cache of a few pages sends the transaction's pages to the journal before its commit, and those written again
    // go there again; the whole commit is far larger than one write of the system's takes.
    writer.Execute("PRAGMA cache_size = 8; BEGIN");
    Statement put(writer, "REPLACE INTO t VALUES (?1, ?2)");
    for (int64_t key = 0; key < Rows; ++key)
        put.Run(key, std::string(300, static_cast<char>('a' + key % 20)));
    for (int64_t key = 0; key < Rows; key += EveryRewritten)
        put.Run(key, std::string(300, 'z'));
    EXPECT_EQ(Contents(reader), before);
    writer.Execute("COMMIT");
    // And a small one after it.
    put.Run(Rows, std::string(10, 'z'));

    const int64_t rewritten = (Rows + EveryRewritten - 1) / EveryRewritten;
    const std::vector<Value> expected = {Rows + 1, rewritten + 1, Rows * 300 + 10, "ok"};
    EXPECT_EQ(Contents(reader), expected);
    const fs::path copy = folder.Path() / "copy.db";
    fs::copy_file(file, copy);
    fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
    Connection restarted(copy);
    EXPECT_EQ(Contents(restarted), expected);
}

TEST(SqliteWorld, AWorldMadeBeforeTheReceiptsHadATableOfTheirOwnOpensWithAllItHeldAndGoesOn)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / SqliteFileName;
    const Path receipts = Path::System() / "clientReceipts";
    {
        WriteFileAtomically(file, "");
        Connection old(file);
        // As the first version made it.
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

} // namespace tov::backend
