#include "backend/store/SqliteStore.h"

#include "backend/client/Error.h"
#include "backend/store/Ranking.h"
#include "backend/store/Sqlite.h"
#include "backend/store/TableStore.h"
#include "core/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace tov::backend
{

namespace fs = std::filesystem;
using sqlite::Blob;
using sqlite::Statement;

namespace
{

constexpr int64_t ApplicationId = 0x546f7661;
// 2: the clients' receipts have a table of their own.
constexpr int64_t FormatVersion = 2;
// How often a followed world is asked whether another process has written to it.
constexpr auto FollowInterval = std::chrono::seconds(1);
// The journal's length at which it is copied into the file, in pages.
constexpr int PagesToCopy = 16'000;

// Where the service keeps each client's receipt (see Receipts): one small value for each run of a game, rewritten by
// nearly every write. Under their keys, which are digests, they would lie all over `leaves`, and each write's receipt
// would add a page of its own to its commit. So they have a table of their own, in the order in which they were first
// written: the clients that write at the same time started at about the same time, and their receipts share pages.
// Their folder itself, and all above it, is in `leaves`; all below it is here.
constexpr std::string_view ReceiptsFolder = ".system/clientReceipts/";

bool IsReceipt(std::string_view path)
{
    return path.size() > ReceiptsFolder.size() && path.starts_with(ReceiptsFolder);
}

constexpr const char* ReceiptsSchema = R"(
    CREATE TABLE receipts (path TEXT NOT NULL UNIQUE, value NOT NULL);
)";

constexpr const char* Schema = R"(
    CREATE TABLE leaves (path TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID;
    CREATE TABLE ranks (node TEXT, key TEXT, sort_key BLOB NOT NULL, PRIMARY KEY (node, key)) WITHOUT ROWID;
    CREATE INDEX ranks_in_order ON ranks (node, sort_key);
)";

// A world of the first version keeps its receipts in `leaves`: they move to their table, in their keys' order. The
// version is read again once the file is held, since another process may have moved them meanwhile.
void MoveReceipts(sqlite::Connection& connection)
{
    const std::string folder(ReceiptsFolder);
    const std::string end = TableStore::End(folder);
    connection.Execute("BEGIN IMMEDIATE");
    try
    {
        if (const Value version = Statement(connection, "PRAGMA user_version").Single(); version != Value(int64_t{1}))
        {
            if (version != Value(FormatVersion))
                throw Error(ErrorCode::Storage, "The database is of another version of Tovaria.");
            return connection.Execute("COMMIT");
        }
        connection.Execute(ReceiptsSchema);
        Statement(connection, "INSERT INTO receipts (path, value) SELECT path, value FROM leaves "
                              "WHERE path > ?1 AND path < ?2 ORDER BY path")
            .Run(folder, end);
        Statement(connection, "DELETE FROM leaves WHERE path > ?1 AND path < ?2").Run(folder, end);
        connection.Execute(("PRAGMA user_version = " + std::to_string(FormatVersion) + "; COMMIT").c_str());
    }
    catch (...)
    {
        connection.RollBack();
        throw;
    }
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
        connection.Execute(("PRAGMA page_size = " + std::to_string(SqlitePageBytes)).c_str());
        connection.Execute(("BEGIN; PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(FormatVersion) + ";" + Schema + ReceiptsSchema +
                            "COMMIT")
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
    const Value version = Statement(connection, "PRAGMA user_version").Single();
    if (version != Value(int64_t{1}) && version != Value(FormatVersion))
        throw Error(ErrorCode::Storage, "The database " + file.string() + " is of another version of Tovaria.");
    // Before anything is changed, so that a damaged file is left as it is.
    if (const Value verdict = Statement(connection, "PRAGMA quick_check(1)").Single(); verdict != Value("ok"))
        throw damaged(verdict.AsText());
    if (version == Value(int64_t{1}))
        MoveReceipts(connection);
    // A durable world syncs its journal itself after each commit (see SqliteStore::Flush); SQLite still syncs around
    // its checkpoints.
    connection.Execute(durable ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
    // The journal is copied into the file once it holds 16,000 pages, 16 MB of a new world's. A busy world rewrites
    // the same few hundred pages, so a copy costs about the same however long the journal is. A durable world copies
    // it beside the writer instead (see JournalCopier).
    connection.Execute(("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = " + std::to_string(PagesToCopy) +
                        "; PRAGMA cache_size = -32768")
                           .c_str());
    return connection;
}

// Copies a durable world's journal into its file on a thread of its own. The copy ends with a sync of the file, which
// may take the disk long, and a writer that made it would commit nothing meanwhile: every write behind it, and every
// listener, would wait. The journal starts afresh only once all of it is in the file, which a copy beside a writer that
// keeps committing seldom reaches; so once the copy has come near the journal's end, or has tried a few times, the
// writer copies the pages left itself, and it copies the whole should the journal grow far too long.
class JournalCopier
{
public:
    JournalCopier(const fs::path& file, sqlite::Connection& writer) : _writer(writer), _db(file)
    {
        // It also reads the schema, without which a copy finds no journal.
        _db.Execute("PRAGMA synchronous = NORMAL");
        _thread = std::thread(&JournalCopier::Copy, this);
        try
        {
            _writer.OnCommit([this](int pages) { Committed(pages); });
        }
        catch (...)
        {
            Stop();
            throw;
        }
    }

    ~JournalCopier()
    {
        _writer.OnCommit({});
        Stop();
    }

    JournalCopier(const JournalCopier&) = delete;

private:
    // The pages left for the writer to copy itself, the copies of one journal after which it copies what is left
    // whatever that is, and the journal's length at which it copies all.
    static constexpr int PagesLeftToWriter = 1000;
    static constexpr int CopiesBeforeWriter = 3;
    static constexpr int PagesAtMost = 4 * PagesToCopy;

    void Stop()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    // On the writer's thread, with the pages now in the journal.
    void Committed(int pages) noexcept
    {
        std::unique_lock lock(_mutex);
        if (pages < _pagesBefore || pages < _copied)
        {
            // The journal has started afresh, as far as can be told: what was copied, or asked for, is of the last.
            ++_journal;
            _copied = 0;
            _copies = 0;
            _asked = false;
        }
        _pagesBefore = pages;
        if (pages < PagesToCopy)
            return;
        if (IsForTheThread())
        {
            _asked = true;
            lock.unlock();
            _wake.notify_one();
            return;
        }
        const uint64_t journal = _journal;
        lock.unlock();
        CopyOn(_writer, journal);
    }

    // Copies what it can, and notes how far it got should the journal not have started afresh meanwhile.
    void CopyOn(sqlite::Connection& db, uint64_t journal) noexcept
    try
    {
        int copied = 0;
        if (!db.CopyJournal(copied))
            return;
        const std::lock_guard lock(_mutex);
        if (journal != _journal)
            return;
        _copied = std::max(_copied, copied);
        _copies += &db == &_db ? 1 : 0;
    }
    catch (const Error& failure)
    {
        // The writer's later commits try again, as SQLite's own copy would, and copy all of it once the journal is far
        // too long. Told once for each journal.
        const std::lock_guard lock(_mutex);
        if (std::exchange(_toldFailureOf, journal) != journal)
            log::Warning("{}", failure.what());
    }

    // Whether the thread copies the journal as it stands, rather than the writer. Under `_mutex`.
    bool IsForTheThread() const
    {
        return _pagesBefore - _copied > PagesLeftToWriter && _copies < CopiesBeforeWriter && _pagesBefore < PagesAtMost;
    }

    void Copy()
    {
        std::unique_lock lock(_mutex);
        while (true)
        {
            _wake.wait(lock, [this] { return _asked || _stopping; });
            if (_stopping)
                return;
            _asked = false;
            // The writer may have committed more since it asked, while the last copy was under way.
            if (!IsForTheThread())
                continue;
            const uint64_t journal = _journal;
            lock.unlock();
            CopyOn(_db, journal);
            lock.lock();
        }
    }

    sqlite::Connection& _writer;
    sqlite::Connection _db;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _asked = false;
    bool _stopping = false;
    // The journal's length at the writer's last commit, how many times it has started afresh, how many of its pages
    // are known to be in the file, and how many copies of it this thread has made.
    int _pagesBefore = 0;
    uint64_t _journal = 0;
    int _copied = 0;
    int _copies = 0;
    std::optional<uint64_t> _toldFailureOf;
    std::thread _thread;
};

// The statements that read, on any connection to the world.
class Reads
{
public:
    explicit Reads(sqlite::Connection& db) : _db(db) {}

    // In the order of their paths: the receipts fill the place of their folder among the leaves.
    void ForEachLeaf(const Path& below, const TableStore::LeafVisitor& visit)
    {
        const auto onRow = [&](Statement& row) { visit(row.Text(0), row.Scalar(1)); };
        const std::string& from = below.Text();
        const std::string to = TableStore::End(from);
        if (IsReceipt(from))
            return _readReceipts.ForEach(onRow, from, to);
        if (!ReceiptsFolder.starts_with(from))
            return _readLeaves.ForEach(onRow, from, to);
        const std::string folder(ReceiptsFolder);
        const std::string folderEnd = TableStore::End(folder);
        _readLeaves.ForEach(onRow, from, folderEnd);
        _readReceipts.ForEach(onRow, folder, folderEnd);
        _readLeaves.ForEach(onRow, folderEnd, to);
    }

    std::string NextLeaf(const std::string& after, const std::string& before)
    {
        std::string leaf = _nextLeaf.Single(after, before).AsText();
        const std::string folderEnd = TableStore::End(std::string(ReceiptsFolder));
        if (after < folderEnd && before > ReceiptsFolder && (leaf.empty() || leaf > ReceiptsFolder))
        {
            if (std::string receipt = _nextReceipt.Single(after, before).AsText();
                !receipt.empty() && (leaf.empty() || receipt < leaf))
                leaf = std::move(receipt);
        }
        return leaf;
    }

    std::vector<std::string> RankedKeys(const Path& path, const Range& range)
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

    void ForEachRank(const std::string& prefix, const TableStore::RankVisitor& visit)
    {
        _readRanks.ForEach([&](Statement& row) { visit(row.Text(0), row.Text(1), row.Text(2)); }, prefix,
                           TableStore::End(prefix));
    }

    std::optional<std::string> SortKeyOf(const Path& node, const std::string& key)
    {
        std::optional<std::string> sortKey;
        _sortKeyOf.ForEach([&](Statement& row) { sortKey = row.Text(0); }, node.Text(), key);
        return sortKey;
    }

private:
    sqlite::Connection& _db;
    Statement _readLeaves{_db, "SELECT path, value FROM leaves WHERE path >= ?1 AND path < ?2"};
    Statement _nextLeaf{_db, "SELECT path FROM leaves WHERE path > ?1 AND path < ?2 ORDER BY path LIMIT 1"};
    Statement _readReceipts{_db, "SELECT path, value FROM receipts WHERE path >= ?1 AND path < ?2 ORDER BY path"};
    Statement _nextReceipt{_db, "SELECT path FROM receipts WHERE path > ?1 AND path < ?2 ORDER BY path LIMIT 1"};
    Statement _firstRanks{
        _db, "SELECT key FROM ranks WHERE node = ?1 AND sort_key BETWEEN ?2 AND ?3 ORDER BY sort_key LIMIT ?4"};
    Statement _lastRanks{
        _db, "SELECT key FROM ranks WHERE node = ?1 AND sort_key BETWEEN ?2 AND ?3 ORDER BY sort_key DESC LIMIT ?4"};
    Statement _readRanks{_db, "SELECT node, key, sort_key FROM ranks WHERE node >= ?1 AND node < ?2"};
    Statement _sortKeyOf{_db, "SELECT sort_key FROM ranks WHERE node = ?1 AND key = ?2"};
};

// The writer's commits as its readers count them: a reader answers only once all that it may have seen is durable.
class Commits
{
public:
    // Around the writer's commit, so that a reader that sees its changes also sees it counted.
    void Make(const std::function<void()>& commit, bool flushesApart)
    {
        const std::lock_guard lock(_mutex);
        commit();
        ++_made;
        if (!flushesApart)
            _durable = _made;
    }

    uint64_t Made()
    {
        const std::lock_guard lock(_mutex);
        return _made;
    }

    // A flush that started once `through` commits were made has returned.
    void Flushed(uint64_t through, bool succeeded)
    {
        {
            const std::lock_guard lock(_mutex);
            if (succeeded)
                _durable = std::max(_durable, through);
            else
                // What it took in, and what was written during it, may be lost.
                _failed = std::max(_failed, _made);
        }
        _flushed.notify_all();
    }

    // Whether all that was committed so far is durable; false if a flush failed in the meantime.
    bool AwaitDurable()
    {
        std::unique_lock lock(_mutex);
        const uint64_t seen = _made;
        _flushed.wait(lock, [&] { return _durable >= seen || _failed >= seen; });
        return _durable >= seen;
    }

private:
    std::mutex _mutex;
    std::condition_variable _flushed;
    uint64_t _made = 0;
    uint64_t _durable = 0;
    uint64_t _failed = 0;
};

// Reads beside the writer, on a connection of its own: the journal lets it see the last commit without waiting for
// the writer's transaction.
class SqliteReader final : public TableStore
{
public:
    SqliteReader(const fs::path& file, std::shared_ptr<RankIndex> index, std::shared_ptr<Commits> commits)
        : TableStore(std::move(index)), _db(file), _commits(std::move(commits))
    {
        _db.Execute("PRAGMA query_only = ON; PRAGMA cache_size = -8192");
    }

    News Begin() override
    {
        _begin.Run();
        return {};
    }

    void Commit() override
    {
        _end.Run();
        if (!_commits->AwaitDurable())
            throw Error(ErrorCode::Storage, "The database " + std::string(SqliteFileName) +
                                                " met a full or failing disk: what was read may be lost.");
    }

    void Rollback() noexcept override { _db.RollBack(); }
    void Apply(const Changes& /*changes*/) override { throw ReadOnly(); }

    std::vector<std::string> RankedKeys(const Path& path, const Range& range) override
    {
        return _reads.RankedKeys(path, range);
    }

private:
    void ForEachLeaf(const Path& below, const LeafVisitor& visit) override { _reads.ForEachLeaf(below, visit); }
    std::string NextLeaf(const std::string& after, const std::string& before) override
    {
        return _reads.NextLeaf(after, before);
    }
    void Replace(const Path& /*path*/, const Value& /*value*/) override { throw ReadOnly(); }
    void PutRank(const Path& /*node*/, const std::string& /*key*/, const std::string& /*sortKey*/) override
    {
        throw ReadOnly();
    }
    void DeleteRank(const Path& /*node*/, const std::string& /*key*/) override { throw ReadOnly(); }
    void DeleteRanks(const Path& /*below*/) override { throw ReadOnly(); }
    void ForEachRank(const std::string& prefix, const RankVisitor& visit) override
    {
        _reads.ForEachRank(prefix, visit);
    }
    std::optional<std::string> SortKeyOf(const Path& node, const std::string& key) override
    {
        return _reads.SortKeyOf(node, key);
    }

    sqlite::Connection _db;
    const std::shared_ptr<Commits> _commits;
    Statement _begin{_db, "BEGIN"};
    Statement _end{_db, "COMMIT"};
    Reads _reads{_db};
};

// Calls `onNews` about once a second, on a thread of its own, until it goes.
class Ticker
{
public:
    explicit Ticker(std::function<void()> onNews) : _onNews(std::move(onNews)) {}

    ~Ticker()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    Ticker(const Ticker&) = delete;

private:
    void Loop()
    {
        std::unique_lock lock(_mutex);
        while (!_wake.wait_for(lock, FollowInterval, [this] { return _stopping; }))
        {
            lock.unlock();
            _onNews();
            lock.lock();
        }
    }

    const std::function<void()> _onNews;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::thread _thread{&Ticker::Loop, this};
};

class SqliteStore : public TableStore
{
public:
    SqliteStore(const fs::path& folder, bool durable) : _file(folder / SqliteFileName), _db(OpenWorld(folder, durable))
    {
        if (durable)
            _copier.emplace(_file, _db);
        // One descriptor for each flush under way, all opened before any flush: each hears of every write-back that
        // failed since its last flush, even if another flush heard of it first.
        while (durable && _journals.size() < MaxFlushesAtOnce)
        {
            const int journal = open(_db.JournalFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (journal < 0)
            {
                const int error = errno;
                for (const int opened : _journals)
                    close(opened);
                throw std::system_error(error, std::generic_category());
            }
            _journals.push_back(journal);
        }
        _idleJournals = _journals;
        LoadRanks();
    }

    ~SqliteStore() override
    {
        for (const int journal : _journals)
            close(journal);
    }

    SqliteStore(const SqliteStore&) = delete;

    // Another process on the same file, such as an operator's command, commits without telling this one. So every
    // transaction, and once a second TakeNews, asks SQLite whether any other connection has committed since it last
    // asked, and if one has, the news is that anything may have changed: what the service keeps in memory, such as an
    // account's standing, is then read again before the transaction uses it.
    void Follow(std::function<void()> onNews) override
    {
        _ticker.reset();
        if (onNews)
            _ticker.emplace([this, onNews = std::move(onNews)] {
                _mayHaveNews = true;
                onNews();
            });
    }

    News TakeNews() override { return NewsOfOthers(); }

    News Begin() override
    {
        _begin.Run();
        _mayHaveNews = true;
        return NewsOfOthers();
    }

    void Commit() override
    {
        CommitUnflushed();
        Flush();
    }

    void CommitUnflushed() override
    {
        _commits->Make([this] { _commit.Run(); }, Flushes());
        KeepRanks();
    }
    bool Flushes() const override { return !_journals.empty(); }

    // The commits are in the journal once they return, and the journal holds all that a restart needs: syncing it,
    // under way or not, makes them durable. A sync also waits for the writes that another one has begun.
    void Flush() override
    {
        if (_journals.empty())
            return;
        std::unique_lock lock(_journalsMutex);
        _journalIdle.wait(lock, [this] { return !_idleJournals.empty(); });
        const int journal = _idleJournals.back();
        _idleJournals.pop_back();
        lock.unlock();
        const uint64_t through = _commits->Made();
        const int synced = fdatasync(journal);
        const int error = errno;
        lock.lock();
        _idleJournals.push_back(journal);
        lock.unlock();
        _journalIdle.notify_one();
        _commits->Flushed(through, synced == 0);
        if (synced != 0)
            throw Error(ErrorCode::Storage, "The database " + std::string(SqliteFileName) +
                                                " met a full or failing disk: " + std::strerror(error));
    }
    void Rollback() noexcept override
    {
        _db.RollBack();
        UndoRanks();
    }

    std::vector<std::string> RankedKeys(const Path& path, const Range& range) override
    {
        return _reads.RankedKeys(path, range);
    }

    std::unique_ptr<Store> OpenReader() override
    {
        return std::make_unique<SqliteReader>(_file, SharedRanks(), _commits);
    }

private:
    // Between the ticks TakeNews pays for nothing more than a look at a flag.
    News NewsOfOthers()
    {
        if (!_mayHaveNews.exchange(false))
            return {};
        try
        {
            const int64_t version = _dataVersion.Single().AsInt64();
            if (version == _version)
                return {};
            // Their commits may have changed the ranks too.
            LoadRanks();
            _version = version;
            return {.isIncomplete = true};
        }
        catch (...)
        {
            // The next transaction asks again.
            UndoRanks();
            _mayHaveNews = true;
            throw;
        }
    }

    void ForEachLeaf(const Path& below, const LeafVisitor& visit) override { _reads.ForEachLeaf(below, visit); }

    std::string NextLeaf(const std::string& after, const std::string& before) override
    {
        return _reads.NextLeaf(after, before);
    }

    void Replace(const Path& path, const Value& value) override
    {
        const bool isReceipt = IsReceipt(path.Text());
        // Most writes change a value that exists, and then nothing can be in the way above or below it.
        if (!value.IsNull() && !value.IsMap())
        {
            (isReceipt ? _updateReceipt : _updateLeaf).Run(path.Text(), value);
            if (_db.RowsChanged() > 0)
                return;
        }
        (isReceipt ? _deleteReceipts : _deleteLeaves).Run(path.Text(), End(path.Text()));
        int below = _db.RowsChanged();
        if (ReceiptsFolder.starts_with(path.Text()))
        {
            _deleteReceipts.Run(path.Text(), End(path.Text()));
            below += _db.RowsChanged();
        }
        if (value.IsNull())
            return;
        if (below == 0)
        {
            for (Path above = path.Parent(); !above.IsRoot(); above = above.Parent())
                (IsReceipt(above.Text()) ? _deleteReceipt : _deleteLeaf).Run(above.Text());
        }
        Insert(path.Text(), value);
    }

    void Insert(const std::string& path, const Value& value)
    {
        if (!value.IsMap())
            (IsReceipt(path) ? _insertReceipt : _insertLeaf).Run(path, value);
        for (const auto& [key, child] : value.Children())
            Insert(path + key + '/', child);
    }

    void PutRank(const Path& node, const std::string& key, const std::string& sortKey) override
    {
        _putRank.Run(node.Text(), key, Blob{sortKey});
    }

    void DeleteRank(const Path& node, const std::string& key) override { _deleteRank.Run(node.Text(), key); }
    void DeleteRanks(const Path& below) override { _deleteRanks.Run(below.Text(), End(below.Text())); }

    void ForEachRank(const std::string& prefix, const RankVisitor& visit) override
    {
        _reads.ForEachRank(prefix, visit);
    }

    std::optional<std::string> SortKeyOf(const Path& node, const std::string& key) override
    {
        return _reads.SortKeyOf(node, key);
    }

    const fs::path _file;
    sqlite::Connection _db;
    const std::shared_ptr<Commits> _commits = std::make_shared<Commits>();
    std::vector<int> _journals;
    std::mutex _journalsMutex;
    std::condition_variable _journalIdle;
    std::vector<int> _idleJournals;
    Statement _begin{_db, "BEGIN IMMEDIATE"};
    Statement _commit{_db, "COMMIT"};
    Reads _reads{_db};
    Statement _updateLeaf{_db, "UPDATE leaves SET value = ?2 WHERE path = ?1"};
    Statement _insertLeaf{_db, "INSERT INTO leaves VALUES (?1, ?2)"};
    Statement _deleteLeaf{_db, "DELETE FROM leaves WHERE path = ?1"};
    Statement _deleteLeaves{_db, "DELETE FROM leaves WHERE path >= ?1 AND path < ?2"};
    Statement _updateReceipt{_db, "UPDATE receipts SET value = ?2 WHERE path = ?1"};
    Statement _insertReceipt{_db, "INSERT INTO receipts (path, value) VALUES (?1, ?2)"};
    Statement _deleteReceipt{_db, "DELETE FROM receipts WHERE path = ?1"};
    Statement _deleteReceipts{_db, "DELETE FROM receipts WHERE path >= ?1 AND path < ?2"};
    Statement _putRank{_db, "REPLACE INTO ranks VALUES (?1, ?2, ?3)"};
    Statement _deleteRank{_db, "DELETE FROM ranks WHERE node = ?1 AND key = ?2"};
    Statement _deleteRanks{_db, "DELETE FROM ranks WHERE node >= ?1 AND node < ?2"};
    // It changes whenever another connection commits, and never for this one's own commits.
    Statement _dataVersion{_db, "PRAGMA data_version"};
    int64_t _version = _dataVersion.Single().AsInt64();
    std::atomic<bool> _mayHaveNews = false;
    std::optional<JournalCopier> _copier;
    // Last, so that it stops before the rest goes.
    std::optional<Ticker> _ticker;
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
