#include "backend/store/SqliteStore.h"

#include "backend/client/Error.h"
#include "backend/store/Ranking.h"
#include "backend/store/Sqlite.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace tov::backend
{

namespace fs = std::filesystem;
using sqlite::Blob;
using sqlite::Statement;

namespace
{

constexpr int64_t ApplicationId = 0x546f7661;
constexpr int64_t FormatVersion = 1;

// `leaves` has a row for each value that is no map, under the text of its path, so that a subtree is one range of rows.
// `ranks` has a row for each child of a ranked node.
constexpr const char* Schema = R"(
    CREATE TABLE leaves (path TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;
    CREATE TABLE ranks (node TEXT, key TEXT, sort_key BLOB NOT NULL, PRIMARY KEY (node, key)) WITHOUT ROWID;
    CREATE INDEX ranks_in_order ON ranks (node, sort_key);
)";

// Sorts after every text that starts with `prefix`: no UTF-8 holds this byte.
std::string End(const std::string& prefix)
{
    return prefix + '\xff';
}

// Made under another name first, so that the world's file is never seen empty or half made.
void CreateWorld(const fs::path& file, bool durable)
{
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category());
    close(descriptor);
    {
        sqlite::Connection connection(draft);
        connection.Execute(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
        connection.Execute(("BEGIN; PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(FormatVersion) + ";" + Schema + "COMMIT")
                               .c_str());
    }
    if (renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0)
        throw std::system_error(errno, std::generic_category());
}

sqlite::Connection OpenWorld(const fs::path& folder, bool durable)
{
    const fs::path file = folder / SqliteFileName;
    const auto damaged = [&](const std::string& how) {
        return Error(ErrorCode::Storage, "The database " + file.string() + " is damaged: " + how);
    };
    fs::create_directories(folder);
    if (!fs::exists(file) && fs::exists(file.string() + "-wal"))
        throw damaged("only its journal is left");
    if (!fs::exists(file))
        CreateWorld(file, durable);
    if (fs::file_size(file) == 0)
        throw damaged("the file is empty");

    sqlite::Connection connection(file);
    if (Statement(connection, "PRAGMA application_id").Single() != Value(ApplicationId))
        throw damaged("it holds no Tovaria world");
    if (Statement(connection, "PRAGMA user_version").Single() != Value(FormatVersion))
        throw Error(ErrorCode::Storage, "The database " + file.string() + " is of another version of Tovaria.");
    if (const Value verdict = Statement(connection, "PRAGMA quick_check(1)").Single(); verdict != Value("ok"))
        throw damaged(verdict.AsText());
    connection.Execute(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    connection.Execute("PRAGMA journal_mode = WAL; PRAGMA cache_size = -32768");
    return connection;
}

class SqliteStore : public Store
{
public:
    SqliteStore(const fs::path& folder, bool durable) : _db(OpenWorld(folder, durable)) {}

    std::vector<Changes> Begin() override
    {
        _begin.Run();
        return {};
    }

    void Commit() override { _commit.Run(); }
    void Rollback() noexcept override { _db.RollBack(); }

    Value Read(const Path& path) override
    {
        Value tree;
        size_t bytes = 0;
        const auto add = [&](Statement& row) {
            const std::string_view leaf = row.Text(0);
            Value value = row.Scalar(1);
            bytes += Weigh(value, leaf.size());
            if (bytes > MaxReadBytes)
                throw Error(ErrorCode::TooLarge, "The node is too large to read at once.");
            tree.EditAt(leaf.substr(path.Text().size())) = std::move(value);
        };
        _readLeaves.ForEach(add, path.Text(), End(path.Text()));
        return tree;
    }

    std::vector<std::string> Keys(const Path& path, std::string_view after, size_t limit) override
    {
        const std::string& prefix = path.Text();
        const auto past = [&](std::string_view key) { return End(prefix + std::string(key) + '/'); };
        std::vector<std::string> keys;
        for (std::string from = after.empty() ? prefix : past(after); keys.size() < limit; from = past(keys.back()))
        {
            const Value leaf = _nextLeaf.Single(from, End(prefix));
            if (leaf.IsNull())
                break;
            const std::string_view below = std::string_view(leaf.Text()).substr(prefix.size());
            keys.emplace_back(below.substr(0, below.find('/')));
        }
        return keys;
    }

    void Apply(const Changes& changes) override
    {
        for (const Change& change : changes)
        {
            Replace(change.path, change.value);
            Rerank(change.path, change.value);
        }
    }

    std::vector<std::string> RankedKeys(const Path& path, const Range& range) override
    {
        std::vector<std::string> keys;
        const std::string first = FirstSortKey(range.startAt);
        const std::string last = LastSortKey(range.endAt);
        Statement& query = range.fromEnd ? _lastRanks : _firstRanks;
        query.ForEach([&](Statement& row) { keys.emplace_back(row.Text(0)); }, path.Text(), Blob{first}, Blob{last},
                      int64_t{range.limit});
        if (range.fromEnd)
            std::ranges::reverse(keys);
        return keys;
    }

    int64_t CountAbove(const Path& path, const Value& value) override
    {
        const std::string last = LastSortKey(value);
        return _countAbove.Single(path.Text(), Blob{last}).AsInt64();
    }

private:
    void Replace(const Path& path, const Value& value)
    {
        // Most writes change a value that exists, and then nothing can be in the way above or below it.
        if (!value.IsNull() && !value.IsMap())
        {
            _updateLeaf.Run(path.Text(), value);
            if (_db.RowsChanged() > 0)
                return;
        }
        _deleteLeaves.Run(path.Text(), End(path.Text()));
        if (value.IsNull())
            return;
        if (_db.RowsChanged() == 0)
        {
            for (Path above = path.Parent(); !above.IsRoot(); above = above.Parent())
                _deleteLeaf.Run(above.Text());
        }
        Insert(path.Text(), value);
    }

    void Insert(const std::string& path, const Value& value)
    {
        if (!value.IsMap())
            _insertLeaf.Run(path, value);
        for (const auto& [key, child] : value.Children())
            Insert(path + key + '/', child);
    }

    void Rerank(const Path& path, const Value& value)
    {
        const std::optional<Path> node = RankedAncestor(path);
        if (node && *node != path)
        {
            const Path child = path.Prefix(node->Depth() + 1);
            Rank(*node, std::string(child.Key()), Read(child));
        }
        else if (node || IsAboveRanked(path))
        {
            _deleteRanks.Run(path.Text(), End(path.Text()));
            RankAllBelow(path, value);
        }
    }

    void RankAllBelow(const Path& path, const Value& value)
    {
        const bool ranked = IsRanked(path);
        if (!ranked && !IsAboveRanked(path))
            return;
        for (const auto& [key, child] : value.Children())
        {
            if (ranked)
                Rank(path, key, child);
            else
                RankAllBelow(path / key, child);
        }
    }

    void Rank(const Path& node, const std::string& key, const Value& child)
    {
        if (child.IsNull())
            return _deleteRank.Run(node.Text(), key);
        const std::string sortKey = SortKey(child[RankingChild], key);
        _putRank.Run(node.Text(), key, Blob{sortKey});
    }

    sqlite::Connection _db;
    Statement _begin{_db, "BEGIN IMMEDIATE"};
    Statement _commit{_db, "COMMIT"};
    Statement _readLeaves{_db, "SELECT path, value FROM leaves WHERE path >= ?1 AND path < ?2"};
    Statement _nextLeaf{_db, "SELECT path FROM leaves WHERE path > ?1 AND path < ?2 ORDER BY path LIMIT 1"};
    Statement _updateLeaf{_db, "UPDATE leaves SET value = ?2 WHERE path = ?1"};
    Statement _insertLeaf{_db, "INSERT INTO leaves VALUES (?1, ?2)"};
    Statement _deleteLeaf{_db, "DELETE FROM leaves WHERE path = ?1"};
    Statement _deleteLeaves{_db, "DELETE FROM leaves WHERE path >= ?1 AND path < ?2"};
    Statement _putRank{_db, "REPLACE INTO ranks VALUES (?1, ?2, ?3)"};
    Statement _deleteRank{_db, "DELETE FROM ranks WHERE node = ?1 AND key = ?2"};
    Statement _deleteRanks{_db, "DELETE FROM ranks WHERE node >= ?1 AND node < ?2"};
    Statement _firstRanks{
        _db, "SELECT key FROM ranks WHERE node = ?1 AND sort_key BETWEEN ?2 AND ?3 ORDER BY sort_key LIMIT ?4"};
    Statement _lastRanks{
        _db, "SELECT key FROM ranks WHERE node = ?1 AND sort_key BETWEEN ?2 AND ?3 ORDER BY sort_key DESC LIMIT ?4"};
    Statement _countAbove{_db, "SELECT count(*) FROM ranks WHERE node = ?1 AND sort_key > ?2"};
};

} // namespace

std::unique_ptr<Store> OpenSqliteStore(const fs::path& folder, bool durable)
{
    try
    {
        return std::make_unique<SqliteStore>(folder, durable);
    }
    catch (const std::system_error& error)
    {
        throw Error(ErrorCode::Storage, "Cannot keep a database in " + folder.string() + ": " + error.code().message());
    }
}

} // namespace tov::backend
