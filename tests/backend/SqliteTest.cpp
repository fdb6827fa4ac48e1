// The world's journal is written a commit at a time: what one connection commits, another reads whole, and so does a
// copy of the files taken right after the commit, as a restart after a crash would find them.

#include "backend/store/Sqlite.h"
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

} // namespace tov::backend
