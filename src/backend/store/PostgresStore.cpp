#include "backend/store/PostgresStore.h"

#include "backend/common/Crypto.h"
#include "backend/store/Postgres.h"
#include "backend/store/Ranking.h"
#include "backend/store/TableStore.h"
#include "core/Log.h"
#include "core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace tov::backend
{

using postgres::Connection;
using postgres::Rows;
using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

namespace
{

constexpr std::string_view FormatVersion = "1";
constexpr auto RetryInterval = 100ms;
constexpr int LeavesAtOnce = 500;
// Fewer single values than this cost PostgreSQL less one statement at a time, in a function, than all in one.
constexpr size_t LeavesApartAtLeast = 8;
constexpr int RanksAtOnce = 10'000;
constexpr int64_t CommitsBetweenPrunings = 256;
// A transaction locks the records that it reads or writes: the node three keys down (a player, a receipt, a counter),
// or the node itself where it is shallower.
constexpr size_t RecordDepth = 3;
// A transaction that would hold more locks than this takes the whole world instead, so that the servers together stay
// within PostgreSQL's table of locks (by default 6,400 in all: room for six servers).
constexpr size_t MaxRecordLocks = 1024;
// The positions below the last that a server looks at when it cannot tell what it has passed on: those of commits that
// may still be under way.
constexpr int64_t RecentPositions = 4096;
// A leap in the journal's positions beyond this is treated as a journal that was replaced.
constexpr int64_t MaxLeap = 1'000'000;
// After this many reads of the journal in a row that found nobody else's commits, a server takes itself to be alone: it
// no longer reads the journal before its commit, but sends along with the commit a check that fails it should another
// have committed after all. That saves a round trip to the database on each commit. It also locks the whole world for
// each transaction, which costs the database one lock instead of one for each record and node.
constexpr int QuietReadsToBeAlone = 16;
// A server that is alone also begins its transactions without reading the journal, but for one in this many, which
// moves it past its own commits: what its transactions read from memory is checked with their commit instead.
constexpr int64_t ReadsWhenAlone = 16;
// Reads up to this size are kept in memory, up to this much in all, and later reads of the same path find them there.
constexpr size_t KeptReadBytes = 64 << 10;
constexpr size_t KeptBytes = 32 << 20;

// A transaction takes an advisory lock on each record that it touches (and a shared one on each node above it), so that
// it runs as if alone while those that touch other records run beside it. `journal` holds the changes of each, at a
// position that it takes from `positions` once its locks are held: of two commits that touch one record, the later
// has the larger. Values are JSON.
constexpr const char* Schema = R"(
    SELECT pg_advisory_xact_lock(1416590945);
    DO $create$ BEGIN IF to_regnamespace('tovaria') IS NULL THEN
        CREATE SCHEMA tovaria;
        SET LOCAL search_path = tovaria;
        CREATE TABLE format AS SELECT 1 AS version;
        CREATE TABLE leaves (path bytea PRIMARY KEY, value bytea NOT NULL) WITH (fillfactor = 80);
        CREATE TABLE ranks (node bytea, key bytea, sort_key bytea NOT NULL, PRIMARY KEY (node, key));
        CREATE INDEX ranks_in_order ON ranks (node, sort_key);
        CREATE TABLE journal (position bigint PRIMARY KEY, author text NOT NULL, commits bytea NOT NULL,
                              made timestamptz NOT NULL DEFAULT now());
        INSERT INTO journal VALUES (0, '', '[]');

        CREATE FUNCTION make_room(node bytea) RETURNS void LANGUAGE plpgsql AS $$ BEGIN
            DELETE FROM leaves WHERE path >= node AND path < node || '\xff'::bytea;
            IF NOT FOUND THEN
                DELETE FROM leaves WHERE path = ANY (ARRAY(
                    SELECT substring(node FOR size) FROM generate_series(1, length(node) - 1) size
                    WHERE get_byte(node, size - 1) = ascii('/')));
            END IF;
        END $$;
        CREATE FUNCTION put_leaf(node bytea, new_value bytea) RETURNS void LANGUAGE plpgsql AS $$ BEGIN
            UPDATE leaves SET value = new_value WHERE path = node;
            IF NOT FOUND THEN
                PERFORM make_room(node);
                INSERT INTO leaves VALUES (node, new_value);
            END IF;
        END $$;
    END IF; END $create$;
    DO $positions$ BEGIN IF to_regclass('tovaria.positions') IS NULL THEN
        CREATE SEQUENCE tovaria.positions;
        PERFORM setval('tovaria.positions', (SELECT coalesce(max(position), 0) + 1 FROM tovaria.journal), false);
    END IF; END $positions$;
    DO $locks$ BEGIN IF to_regprocedure('tovaria.take_locks(bigint[], text)') IS NULL THEN
        -- In order: S and X wait for a shared or an exclusive lock, s and x take it only if it is free.
        CREATE FUNCTION tovaria.take_locks(keys bigint[], modes text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN
            FOR i IN 1 .. coalesce(array_length(keys, 1), 0) LOOP
                CASE substr(modes, i, 1)
                    WHEN 'S' THEN PERFORM pg_advisory_xact_lock_shared(keys[i]);
                    WHEN 'X' THEN PERFORM pg_advisory_xact_lock(keys[i]);
                    WHEN 's' THEN CONTINUE WHEN pg_try_advisory_xact_lock_shared(keys[i]);
                        RAISE EXCEPTION 'A record is held by another transaction.' USING ERRCODE = 'lock_not_available';
                    ELSE CONTINUE WHEN pg_try_advisory_xact_lock(keys[i]);
                        RAISE EXCEPTION 'A record is held by another transaction.' USING ERRCODE = 'lock_not_available';
                END CASE;
            END LOOP;
        END $$;
    END IF; END $locks$;
    DO $leaves$ BEGIN IF to_regprocedure('tovaria.put_leaves(bytea[], bytea[])') IS NULL THEN
        -- As put_leaf for each pair in turn, in one statement.
        CREATE FUNCTION tovaria.put_leaves(nodes bytea[], new_values bytea[]) RETURNS void LANGUAGE plpgsql AS $$ BEGIN
            FOR i IN 1 .. coalesce(array_length(nodes, 1), 0) LOOP
                UPDATE tovaria.leaves SET value = new_values[i] WHERE path = nodes[i];
                IF NOT FOUND THEN
                    PERFORM tovaria.make_room(nodes[i]);
                    INSERT INTO tovaria.leaves VALUES (nodes[i], new_values[i]);
                END IF;
            END LOOP;
        END $$;
    END IF; END $leaves$;
    DO $locks_at_once$ BEGIN IF to_regprocedure('tovaria.take_locks_at_once(bigint[], text)') IS NULL THEN
        -- As take_locks, in one query: the keys are taken in their order, and none after one that is not free.
        CREATE FUNCTION tovaria.take_locks_at_once(keys bigint[], modes text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN
            IF EXISTS (SELECT FROM unnest(keys, string_to_array(modes, NULL)) AS wanted(key, mode)
                       WHERE NOT CASE mode WHEN 'S' THEN pg_advisory_xact_lock_shared(key) IS NOT NULL
                                           WHEN 'X' THEN pg_advisory_xact_lock(key) IS NOT NULL
                                           WHEN 's' THEN pg_try_advisory_xact_lock_shared(key)
                                           ELSE pg_try_advisory_xact_lock(key) END) THEN
                RAISE EXCEPTION 'A record is held by another transaction.' USING ERRCODE = 'lock_not_available';
            END IF;
        END $$;
    END IF; END $locks_at_once$;
    DO $quiet$ BEGIN IF to_regprocedure('tovaria.nothing_since(bigint, bigint, bigint[], text)') IS NULL THEN
        -- Fails as a held lock does when another author has committed beyond `cursor` (apart from the positions
        -- `passed`), or when the row at `anchor` is gone: what the caller read may then be stale.
        CREATE FUNCTION tovaria.nothing_since(cursor bigint, anchor bigint, passed bigint[], own text) RETURNS void
        LANGUAGE plpgsql AS $$ BEGIN
            IF EXISTS (SELECT 1 FROM tovaria.journal WHERE position > cursor AND position <> ALL(passed)
                                                         AND split_part(author, ' ', 1) <> own)
               OR (anchor >= 0 AND NOT EXISTS (SELECT 1 FROM tovaria.journal WHERE position = anchor)) THEN
                RAISE EXCEPTION 'Another server has committed meanwhile.' USING ERRCODE = 'lock_not_available';
            END IF;
        END $$;
    END IF; END $quiet$;
    DO $compression$ BEGIN
        -- The journal's rows are compressed the faster way where PostgreSQL can, which changes only the rows to come.
        IF EXISTS (SELECT FROM pg_attribute WHERE attrelid = 'tovaria.journal'::regclass AND attname = 'commits'
                   AND attcompression = '') AND EXISTS (SELECT FROM pg_settings WHERE name = 'default_toast_compression'
                                                        AND 'lz4' = ANY (enumvals)) THEN
            ALTER TABLE tovaria.journal ALTER COLUMN commits SET COMPRESSION lz4;
        END IF;
    END $compression$;
    DO $flushes$ BEGIN IF to_regclass('tovaria.flushes') IS NULL THEN
        -- A row for each session that makes the commits of others durable: its write gives its commit a sync to wait
        -- for, which takes in every commit before it.
        CREATE TABLE tovaria.flushes (flusher text PRIMARY KEY, count bigint NOT NULL, made timestamptz NOT NULL);
    END IF; END $flushes$;
    SELECT version::text FROM tovaria.format
)";

// The time limit keeps a server that hangs in its turn from holding up the others.
constexpr const char* SessionSettings = R"(
    SET search_path = tovaria;
    SET default_transaction_isolation = 'read committed';
    SET idle_in_transaction_session_timeout = '10s';
    SET plan_cache_mode = force_generic_plan;
    SET enable_seqscan = off;
    SET enable_bitmapscan = off;
    SET jit = off;
    SELECT CASE current_setting('synchronous_commit') WHEN 'off' THEN 'on' ELSE current_setting('synchronous_commit') END,
           pg_backend_pid()::text, (SELECT backend_start::text FROM pg_stat_activity WHERE pid = pg_backend_pid())
)";

// Ends a session that gave up waiting for its commit, as long as it is the same process that served it.
constexpr const char* EndSession = R"(
    SELECT count(pg_terminate_backend(pid))::text FROM pg_stat_activity
    WHERE pid = $1::text::int AND backend_start = $2::text::timestamptz)";

// The journal from the row last passed on, with the snapshot that the rows were read in.
constexpr const char* JournalSince = R"(
    SELECT pg_snapshot_xmin(s)::text, pg_snapshot_xmax(s)::text, position::text, author,
           CASE WHEN position > $2::text::bigint THEN commits END
    FROM pg_current_snapshot() s LEFT JOIN journal ON position >= $1::text::bigint ORDER BY journal.position)";

// The positions of the last rows, the same way.
constexpr const char* RecentJournal = R"(
    SELECT pg_snapshot_xmin(s)::text, pg_snapshot_xmax(s)::text, position::text, author, NULL::bytea
    FROM pg_current_snapshot() s
    LEFT JOIN journal ON position > (SELECT max(position) FROM journal) - $1::text::bigint ORDER BY journal.position)";

// Single values at paths of which none lies below another, each at most once: as put_leaves, in one statement. Those
// that are missing make room as make_room does, with the same result, since none of them makes room for another.
constexpr const char* PutLeavesApart = R"(
    WITH new AS (SELECT * FROM unnest($1::bytea[], $2::bytea[]) AS new(path, value)),
    updated AS (UPDATE leaves SET value = new.value FROM new WHERE leaves.path = new.path RETURNING leaves.path),
    missing AS (SELECT * FROM new WHERE NOT EXISTS (SELECT FROM updated WHERE updated.path = new.path)),
    below AS (DELETE FROM leaves USING missing
              WHERE leaves.path > missing.path AND leaves.path < missing.path || '\xff'::bytea RETURNING missing.path),
    above AS (DELETE FROM leaves WHERE path IN (
        SELECT substring(missing.path FOR size) FROM missing, generate_series(1, length(missing.path) - 1) size
        WHERE get_byte(missing.path, size - 1) = ascii('/')
              AND NOT EXISTS (SELECT FROM below WHERE below.path = missing.path)))
    INSERT INTO leaves SELECT path, value FROM missing)";

// A flush: a write, so that its commit waits for the sync.
constexpr const char* FlushRow = R"(
    INSERT INTO flushes VALUES ($1, 1, now()) ON CONFLICT (flusher) DO UPDATE SET count = flushes.count + 1, made = now())";
// The rows of flushers that have long been gone.
constexpr const char* PruneFlushes = "DELETE FROM flushes WHERE made < now() - interval '1 day'";

// A commit's journal row, which takes its position last.
constexpr const char* Journal = "INSERT INTO journal VALUES (nextval('positions'), $1, $2)";

// It passes over rows that another server is deleting, so that it never waits while holding them, and reads no further
// than the first row that it keeps.
constexpr const char* Prune = R"(
    DELETE FROM journal WHERE position IN (SELECT position FROM journal WHERE position <
        (SELECT position FROM journal WHERE made > now() - interval '10 minutes' ORDER BY position LIMIT 1)
        FOR UPDATE SKIP LOCKED))";

// The lock for a prefix of `depth` keys: the depth first, so that the nodes above a record sort before it.
int64_t LockKey(std::string_view prefix, size_t depth)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const char byte : prefix)
    {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return static_cast<int64_t>((static_cast<uint64_t>(depth) << 56) | (hash >> 8));
}

const int64_t WorldKey = LockKey("", 0);

// The node of `path` that is locked as one.
std::string_view RecordOf(std::string_view path)
{
    size_t end = 0;
    for (size_t depth = 0; depth < RecordDepth && end < path.size(); ++depth)
        end = path.find('/', end) + 1;
    return path.substr(0, end);
}

Value Encode(const Changes& changes)
{
    Value::Array pairs;
    for (const Change& change : changes)
        pairs.push_back(Value::Array{change.path.Text(), change.value});
    return pairs;
}

Changes Decode(const Value& pairs)
{
    Changes changes;
    for (const Value& pair : pairs.Items())
        changes.push_back({Path::FromText(pair.Items().at(0).AsText()), pair.Items().at(1)});
    return changes;
}

int64_t NumberIn(std::string_view cell)
{
    return text::ParseInt64(cell).value();
}

// Listens, on a thread and a session of its own, for the commits of the other servers.
class Follower
{
public:
    Follower(std::string address, std::string author, std::function<void()> onNews)
        : _address(std::move(address)), _author(std::move(author)), _onNews(std::move(onNews))
    {
    }

    ~Follower()
    {
        _stopping = true;
        _thread.join();
    }

private:
    void Loop()
    {
        while (!_stopping)
        {
            try
            {
                Listen();
            }
            catch (const Error&)
            {
                std::this_thread::sleep_for(RetryInterval);
            }
        }
    }

    void Listen()
    {
        Connection connection(_address);
        connection.Execute("LISTEN tovaria");
        // Commits may have gone by while nobody listened.
        _onNews();
        while (!_stopping)
        {
            if (connection.AwaitNotification(RetryInterval.count(), _author))
                _onNews();
        }
    }

    const std::string _address;
    const std::string _author;
    const std::function<void()> _onNews;
    std::atomic<bool> _stopping = false;
    std::thread _thread{&Follower::Loop, this};
};

// Paths and values, as two arrays of bytea in PostgreSQL's binary form: a header for one dimension, then each element
// with its length.
class LeafArrays
{
public:
    void Add(std::string_view path, std::string_view value)
    {
        Append(_paths, path);
        Append(_values, value);
        ++_count;
    }

    bool IsEmpty() const { return _count == 0; }
    std::string Paths() const { return Header() + _paths; }
    std::string Values() const { return Header() + _values; }

private:
    static constexpr uint32_t ByteaType = 17;

    static void Put(std::string& bytes, uint32_t number)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((number >> shift) & 0xff);
    }

    static void Append(std::string& bytes, std::string_view element)
    {
        Put(bytes, static_cast<uint32_t>(element.size()));
        bytes += element;
    }

    std::string Header() const
    {
        std::string header;
        for (const uint32_t number : {1U, 0U, ByteaType, static_cast<uint32_t>(_count), 1U})
            Put(header, number);
        return header;
    }

    std::string _paths;
    std::string _values;
    size_t _count = 0;
};

// The leaves below a path, each with its JSON.
using Leaves = std::vector<std::pair<std::string, std::string>>;

// A session's process in the database, as long as it lives: its id and when it started.
struct SessionIdentity
{
    std::string pid;
    std::string start;
};

class PostgresStore : public TableStore
{
    struct FlushSession;

public:
    PostgresStore(std::string address, bool durable, std::chrono::seconds patience)
        : _address(std::move(address)), _durable(durable), _patience(patience)
    {
        for (size_t index = 0; index < _flushSessions.size(); ++index)
            _flushSessions[index].name = _author + ' ' + std::to_string(index);
        Connect();
        // Before the first transaction, so that they can answer for all of them.
        for (FlushSession& session : _flushSessions)
        {
            if (_durable)
                ConnectFlusher(session);
        }
        if (_db->Execute(Schema).Single() != FormatVersion)
            throw Error(ErrorCode::Storage, "The PostgreSQL database is of another version of Tovaria.");
        Restart(Query(RecentJournal, {std::to_string(RecentPositions)}));
        LoadRanks();
    }

    void Follow(std::function<void()> onNews) override
    {
        _follower.reset();
        if (onNews)
            _follower.emplace(_address, _author, std::move(onNews));
    }

    News TakeNews() override
    {
        const Use use(*this);
        const Rows journal = Patiently([this] { return ReadJournal(); });
        return WithHeld(MayHaveLost() ? RestartAfterLoss() : NewsIn(journal));
    }

    News Begin() override
    {
        NoteBegin();
        _applied = {};
        const Locks wanted = std::exchange(_wanted, {});
        _unread = _quietReads >= QuietReadsToBeAlone && ++_beginsAlone % ReadsWhenAlone != 0;
        _holdsWorldAlone = false;
        _answeredFromMemory = false;
        _readFromDatabase = false;
        // The journal as the last commit left it, read in that commit's round trip, stands in for a read now, only on
        // the first attempt. A transaction that failed for want of its records reads it again once it holds them, and
        // so does one whose session has had to connect again, here or before: what that read found may have been lost
        // with the last session.
        std::optional<Rows> readAhead = std::exchange(_readAhead, std::nullopt);
        if (!_db)
            readAhead.reset();
        bool first = true;
        const Rows journal = Patiently([&] {
            _readAheadUsed = std::exchange(first, false) && readAhead && !_unread && wanted.empty();
            Send("BEGIN");
            _held.clear();
            // In order, before anything is read: a batch that failed for want of them finds them all free of others.
            for (const auto& [key, lock] : wanted)
                Take(key, lock);
            if (_readAheadUsed)
                return std::move(*readAhead);
            return _unread ? Rows() : ReadJournal();
        });
        if (MayHaveLost())
            return WithHeld(RestartAfterLoss());
        if (_unread)
        {
            News held = WithHeld({});
            HoldWorldIfAlone(wanted);
            return held;
        }
        News news = NewsIn(journal);
        if (!news.isIncomplete && news.commits.empty() && _quietReads < QuietReadsToBeAlone)
            ++_quietReads;
        news = WithHeld(std::move(news));
        HoldWorldIfAlone(wanted);
        return news;
    }

    void Commit() override { Finish(true); }

    // The commit is not synced: the next Flush waits for that, on a session of its own.
    void CommitUnflushed() override { Finish(false); }

    bool Flushes() const override { return _durable; }

    // A write that waits for its sync, on a session that no transaction uses: PostgreSQL syncs its journal in order, so
    // that sync also takes in every commit before it, of this server and of others. Whenever PostgreSQL restarts or
    // recovers from a crash, and so may lose what was not synced, every session ends: a session that has lasted since
    // before the transactions that a flush is for shows that nothing they committed or read is lost. A newer one cannot
    // tell, and the flush then counts a loss.
    void Flush() override
    {
        if (!_durable)
            return;
        uint64_t through = 0;
        uint64_t durable = 0;
        {
            std::lock_guard lock(_usesMutex);
            through = _uses - (_using ? 1 : 0);
            durable = _durableUses;
        }
        std::unique_lock<std::mutex> held;
        FlushSession* session = nullptr;
        for (FlushSession& free : _flushSessions)
        {
            if (std::unique_lock lock(free.mutex, std::try_to_lock); lock.owns_lock())
            {
                held = std::move(lock);
                session = &free;
                break;
            }
        }
        if (!session)
        {
            session = &_flushSessions.front();
            held = std::unique_lock(session->mutex);
        }
        try
        {
            if (!session->db)
                ConnectFlusher(*session);
            session->db->Send("BEGIN");
            session->db->Send("SELECT set_config('synchronous_commit', $1, true)", {session->durableCommit});
            if (std::exchange(session->prunes, false))
                session->db->Send(PruneFlushes);
            session->db->Send(FlushRow, {session->name});
            // A synchronous standby that is down holds the commit up for as long as it stays down.
            session->db->QueryWithin(_patience, "COMMIT");
        }
        catch (const postgres::NoAnswer&)
        {
            // Its commit may wait on in the database, and holds the row of this flusher.
            session->stuck.push_back(session->identity);
            session->db.reset();
            EndStuckNow(session->stuck);
            throw Error(ErrorCode::Storage, NotDurable());
        }
        catch (const Interrupted& failure)
        {
            session->db.reset();
            // Once the database has been away for as long as a transaction waits for it, the batches fail.
            session->awaySince = session->awaySince.value_or(Steady::now());
            if (Steady::now() - *session->awaySince <= _patience)
                throw;
            throw Error(ErrorCode::Storage, failure.what());
        }
        catch (const Error&)
        {
            session->db.reset();
            throw;
        }
        session->awaySince.reset();
        std::lock_guard lock(_usesMutex);
        if (through > durable && session->since > durable)
        {
            ++_losses;
            constexpr const char* Why =
                "A new session with PostgreSQL cannot tell whether what was committed is durable.";
            // Should the batches not have run again for as long as a transaction waits for the database, they fail.
            _untoldSince = _untoldSince.value_or(Steady::now());
            if (Steady::now() - *_untoldSince > _patience)
                throw Error(ErrorCode::Storage, Why);
            throw Interrupted(Why);
        }
        _untoldSince.reset();
        _durableUses = std::max(_durableUses, through);
    }

    void ConnectFlusher(FlushSession& session)
    {
        Connection connection(_address);
        const Rows settings = connection.Execute(SessionSettings);
        session.durableCommit = settings.At(0, 0);
        session.identity = {std::string(settings.At(0, 1)), std::string(settings.At(0, 2))};
        EndStuck(connection, session.stuck);
        session.db = std::move(connection);
        session.prunes = true;
        std::lock_guard lock(_usesMutex);
        session.since = _uses;
    }

    uint64_t Losses() const override { return _losses; }

    uint64_t LastCommit() const override { return _lastCommitted; }

    // Only a flush on a session older than this read can answer for those kept: they may not have been synced yet.
    std::set<uint64_t> Kept(const std::vector<uint64_t>& commits) override
    {
        const Use use(*this);
        {
            std::lock_guard lock(_usesMutex);
            _keptAt = _uses;
        }
        if (commits.empty())
            return {};
        std::string authors;
        // Each lies beyond the last row that had been passed on when it committed, which bounds the look-up.
        int64_t floor = std::numeric_limits<int64_t>::max();
        for (const uint64_t commit : commits)
        {
            authors += (authors.empty() ? "" : ",") + ('"' + _author + ' ' + std::to_string(commit) + '"');
            // They are kept in the order of their commits.
            const auto recent = std::ranges::lower_bound(_floors, commit, {}, &std::pair<uint64_t, int64_t>::first);
            floor = std::min(floor, recent != _floors.end() && recent->first == commit ? recent->second : -1);
        }
        const Rows rows = Patiently([&] {
            return Query(
                "SELECT author FROM journal WHERE position > $1::text::bigint AND author = ANY ($2::text::text[])",
                {std::to_string(floor), '{' + authors + '}'});
        });
        std::set<uint64_t> kept;
        for (int row = 0; row < rows.Count(); ++row)
        {
            const std::string_view author = rows.At(row, 0);
            kept.insert(static_cast<uint64_t>(NumberIn(author.substr(author.find(' ') + 1))));
        }
        return kept;
    }

    void Abandon() override
    {
        std::lock_guard lock(_usesMutex);
        _durableUses = std::max(_durableUses, _keptAt - 1);
    }

    void Finish(bool durably)
    {
        if (_applied.IsNull())
        {
            // What it read may be stale if it began without reading the journal. Otherwise what it answered from
            // memory is as old as that read, and may be older than what it then read from the database once it held
            // the records (or the world, on a lone server), or than its jobs, if it was read along with the last
            // commit: answered from the database alone, or from memory alone after a read of its own, it is whole.
            if (_unread)
                SendNothingSince(true);
            else if (_answeredFromMemory && (_readFromDatabase || _readAheadUsed))
                FailIfOthersTouchedItsRecords();
            return Rollback();
        }
        if (_quietReads >= QuietReadsToBeAlone)
            SendNothingSince(false);
        else
            FailIfOthersTouchedItsRecords();
        const std::string author = _author + ' ' + std::to_string(++_commits);
        const int64_t floor = _anchor;
        // Its position is taken with an id already given, so that a server that sees a later position without this
        // one can tell when this transaction must have ended.
        Send("SELECT pg_current_xact_id()::text");
        Send(Journal, {author, _applied.ToJson()});
        try
        {
            if (durably && _durable)
            {
                // What the statements wait for, such as a record that another server holds, they wait for as in any
                // transaction. The commit itself waits for a synchronous standby for as long as it is down, and so has
                // a limit of its own.
                Query("SELECT set_config('synchronous_commit', $1, true)", {_durableCommit});
                QueryWithin("COMMIT");
            }
            else if (_quietReads < QuietReadsToBeAlone)
            {
                // The next transaction would begin with a read of the journal: it comes along with this commit. Should
                // the read fail after a commit that went through, the commit stands.
                Send("COMMIT");
                try
                {
                    _readAhead = QueryJournal();
                }
                catch (const Interrupted&)
                {
                    throw;
                }
                catch (const Error&)
                {
                    if (!IsInJournal(author, floor))
                        throw;
                }
            }
            else
                Query("COMMIT");
        }
        catch (const postgres::Busy&)
        {
            // A statement before the commit failed, so the commit was not even tried; or, once a read after it had
            // failed, the look for the commit found a record held.
            _quietReads = 0;
            throw;
        }
        catch (const postgres::NoAnswer&)
        {
            // The session still waits, and holds this transaction's records.
            _stuck.push_back(_identity);
            EndStuckNow(_stuck);
            throw Error(ErrorCode::Storage, NotDurable());
        }
        catch (const Interrupted&)
        {
            if (!IsInJournal(author, floor))
                throw;
        }
        _turnWrote = false;
        _held.clear();
        _lastCommitted = _commits;
        _floors.emplace_back(_commits, floor);
        if (_floors.size() > RecentPositions)
            _floors.pop_front();
        NoteEnd();
        KeepRanks();
        Announce();
    }

    void Rollback() noexcept override
    {
        UndoRanks();
        EndTurn();
        NoteEnd();
        _held.clear();
        // What the turn wrote was kept as read.
        if (std::exchange(_turnWrote, false))
            ForgetReads();
    }

    void Apply(const Changes& changes) override
    {
        _turnWrote = true;
        TableStore::Apply(changes);
        _applied.Append(Encode(changes));
    }

    std::vector<std::string> RankedKeys(const Path& path, const Range& range) override
    {
        constexpr const char* First = R"(SELECT key FROM ranks WHERE node = $1 AND sort_key BETWEEN $2 AND $3
                                         ORDER BY sort_key LIMIT $4::text::bigint)";
        constexpr const char* Last = R"(SELECT key FROM ranks WHERE node = $1 AND sort_key BETWEEN $2 AND $3
                                        ORDER BY sort_key DESC LIMIT $4::text::bigint)";
        Lock(path.Text());
        _readFromDatabase = true;
        const Rows rows =
            Query(range.fromEnd ? Last : First, {path.Text(), FirstSortKey(range.startAt), LastSortKey(range.endAt),
                                                 std::to_string(range.limit < 0 ? INT_MAX : range.limit)});
        std::vector<std::string> keys;
        for (int row = 0; row < rows.Count(); ++row)
            keys.emplace_back(rows.At(row, 0));
        if (range.fromEnd)
            std::ranges::reverse(keys);
        return keys;
    }

    void Guard(const Path& path) override
    {
        Lock(path.Text());
        _answeredFromMemory = true;
    }

    // Ranks are counted in memory, as of the journal's last read. Counting locks nothing, so a transaction that began
    // with the read made along with the last commit, which may be older than its jobs, runs again with a read of its
    // own, unless it holds the board's record, whose changes by others since that read its end then finds.
    int64_t CountAbove(const Path& path, const Value& value) override
    {
        if (_readAheadUsed && !HoldsExclusively(RecordOf(path.Text())))
        {
            _wanted = LocksToRunAgain();
            throw postgres::Busy();
        }
        _answeredFromMemory = true;
        return TableStore::CountAbove(path, value);
    }

private:
    void ForEachLeaf(const Path& below, const LeafVisitor& visit) override
    {
        Lock(below.Text());
        if (const auto kept = _kept.find(below.Text()); kept != _kept.end())
        {
            _answeredFromMemory = true;
            for (const auto& [leaf, json] : kept->second)
                visit(leaf, Value::Parse(json));
            return;
        }
        // In pages, so that a node that is too large is refused before all of it has been fetched.
        _readFromDatabase = true;
        Leaves leaves;
        size_t bytes = 0;
        std::string from = below.Text();
        for (int count = LeavesAtOnce; count == LeavesAtOnce;)
        {
            const Rows rows =
                Query("SELECT path, value FROM leaves WHERE path >= $1 AND path < $2 ORDER BY path LIMIT $3::text::int",
                      {from, End(below.Text()), std::to_string(LeavesAtOnce)});
            count = rows.Count();
            for (int row = 0; row < count; ++row)
            {
                visit(rows.At(row, 0), Value::Parse(rows.At(row, 1)));
                bytes += rows.At(row, 0).size() + rows.At(row, 1).size();
                if (bytes <= KeptReadBytes)
                    leaves.emplace_back(rows.At(row, 0), rows.At(row, 1));
            }
            if (count > 0)
                from = End(std::string(rows.At(count - 1, 0)));
        }
        if (bytes <= KeptReadBytes)
            Keep(below.Text(), std::move(leaves), bytes);
    }

    std::string NextLeaf(const std::string& after, const std::string& before) override
    {
        // `before` ends the node whose keys are asked for.
        Lock(std::string_view(before).substr(0, before.size() - 1));
        _readFromDatabase = true;
        return std::string(
            Query("SELECT path FROM leaves WHERE path > $1 AND path < $2 ORDER BY path LIMIT 1", {after, before})
                .Single());
    }

    void Replace(const Path& path, const Value& value) override
    {
        Lock(path.Text());
        ForgetRead(path.Text());
        Leaves leaves;
        size_t bytes = 0;
        Flatten(path.Text(), value, leaves, bytes);
        if (bytes <= KeptReadBytes)
            Keep(path.Text(), std::move(leaves), bytes);

        if (value.IsNull())
            return Send("DELETE FROM leaves WHERE path >= $1 AND path < $2", {path.Text(), End(path.Text())});
        if (!value.IsMap())
        {
            // With the transaction's other leaves, ahead of its next statement.
            _pendingLeaves.emplace_back(path.Text(), value.ToJson());
            return;
        }
        Send("SELECT make_room($1)", {path.Text()});
        Insert(path.Text(), value);
    }

    // The rows that the value takes, as Insert writes them.
    static void Flatten(const std::string& path, const Value& value, Leaves& leaves, size_t& bytes)
    {
        if (value.IsNull() || bytes > KeptReadBytes)
            return;
        if (!value.IsMap())
        {
            std::string json = value.ToJson();
            bytes += path.size() + json.size();
            leaves.emplace_back(path, std::move(json));
        }
        for (const auto& [key, child] : value.Children())
            Flatten(path + key + '/', child, leaves, bytes);
    }

    void Keep(const std::string& path, Leaves leaves, size_t bytes)
    {
        if (_keptBytes + bytes > KeptBytes)
            ForgetReads();
        _keptBytes += bytes + path.size();
        _kept[path] = std::move(leaves);
    }

    // A change at `path` changes what was read at it, below it and above it.
    void ForgetRead(const std::string& path)
    {
        _kept.erase(_kept.lower_bound(path), _kept.lower_bound(End(path)));
        _kept.erase("");
        for (size_t slash = path.find('/'); slash != std::string::npos && slash + 1 < path.size();
             slash = path.find('/', slash + 1))
            _kept.erase(path.substr(0, slash + 1));
    }

    void ForgetReads()
    {
        _kept.clear();
        _keptBytes = 0;
    }

    void Insert(const std::string& path, const Value& value)
    {
        if (!value.IsMap())
            Send("INSERT INTO leaves VALUES ($1, $2)", {path, value.ToJson()});
        for (const auto& [key, child] : value.Children())
            Insert(path + key + '/', child);
    }

    void PutRank(const Path& node, const std::string& key, const std::string& sortKey) override
    {
        Send("INSERT INTO ranks VALUES ($1, $2, $3) ON CONFLICT (node, key) DO UPDATE SET sort_key = $3",
             {node.Text(), key, sortKey});
    }

    void DeleteRank(const Path& node, const std::string& key) override
    {
        Send("DELETE FROM ranks WHERE node = $1 AND key = $2", {node.Text(), key});
    }

    void DeleteRanks(const Path& below) override
    {
        Send("DELETE FROM ranks WHERE node >= $1 AND node < $2", {below.Text(), End(below.Text())});
    }

    void ForEachRank(const std::string& prefix, const RankVisitor& visit) override
    {
        // In pages, by node and key, so that a world of millions of players is not fetched at once.
        std::string node = prefix;
        std::string key;
        for (int count = RanksAtOnce; count == RanksAtOnce;)
        {
            const Rows rows = Query(R"(SELECT node, key, sort_key FROM ranks
                                       WHERE (node, key) > ($1, $2) AND node < $3 ORDER BY node, key
                                       LIMIT $4::text::int)",
                                    {node, key, End(prefix), std::to_string(RanksAtOnce)});
            count = rows.Count();
            for (int row = 0; row < count; ++row)
                visit(rows.At(row, 0), rows.At(row, 1), rows.At(row, 2));
            if (count > 0)
            {
                node = rows.At(count - 1, 0);
                key = rows.At(count - 1, 1);
            }
        }
    }

    std::optional<std::string> SortKeyOf(const Path& node, const std::string& key) override
    {
        const Rows rows = Query("SELECT sort_key FROM ranks WHERE node = $1 AND key = $2", {node.Text(), key});
        if (rows.Count() == 0)
            return std::nullopt;
        return std::string(rows.Single());
    }

    void EndTurn() noexcept
    try
    {
        _pendingKeys.clear();
        _pendingModes.clear();
        _pendingLeaves.clear();
        if (!_db)
            return;
        try
        {
            Query("ROLLBACK");
        }
        catch (const postgres::Busy&)
        {
            // A lock asked for without waiting failed first, and the rollback waited behind it.
            Query("ROLLBACK");
        }
    }
    catch (const Error&)
    {
        // The session has been closed, which does as well.
    }

    // A session that gave up waiting for a commit leaves it waiting in the database while a standby is down, with its
    // locks held and one of the database's connections taken. A commit that it had sent stands, as it would once the
    // standby is back. It is ended at once, on a session of its own, before this process can end too; should that fail,
    // the next connect of the same session (the main one, or the same flusher's) tries again.
    void EndStuck(Connection& connection, std::vector<SessionIdentity>& stuck) const
    {
        while (!stuck.empty())
        {
            try
            {
                connection.QueryWithin(_patience, EndSession, {stuck.back().pid, stuck.back().start});
                stuck.pop_back();
            }
            catch (const Interrupted&)
            {
                throw;
            }
            catch (const Error& failure)
            {
                log::Warning("Could not end a PostgreSQL session left waiting for its commit. {}", failure.what());
                return;
            }
        }
    }

    void EndStuckNow(std::vector<SessionIdentity>& stuck) const
    try
    {
        Connection connection(_address);
        EndStuck(connection, stuck);
    }
    catch (const Error&)
    {
        // The next session tries again.
    }

    std::string NotDurable() const
    {
        return fmt::format("PostgreSQL did not make the writes durable within {} s: a synchronous standby may be down.",
                           _patience.count());
    }

    void Connect()
    {
        _readAhead.reset();
        Connection connection(_address);
        const Rows settings = connection.Execute(SessionSettings);
        _durableCommit = settings.At(0, 0);
        _identity = {std::string(settings.At(0, 1)), std::string(settings.At(0, 2))};
        // No commit waits for its sync here: a flush does, on a session of its own.
        connection.Execute("SET synchronous_commit = off");
        EndStuck(connection, _stuck);
        _db = std::move(connection);
        // The session may have ended with PostgreSQL, and taken with it what was not yet flushed: the batches that
        // wait for a flush run again, before this session's first, and it starts afresh.
        if (std::exchange(_connected, true))
            ++_losses;
        _pendingKeys.clear();
        _pendingModes.clear();
        _pendingLeaves.clear();
    }

    // Locks the record of `path` and the nodes above it, without waiting for the answer. A lock that sorts after all
    // those held is waited for; another is only taken if it is free, so that two transactions never wait for each
    // other.
    void Lock(std::string_view path)
    {
        if (!_held.empty() && _held.begin()->first == WorldKey && _held.begin()->second.exclusive)
            return;
        const std::string_view record = RecordOf(path);
        const size_t depth = std::ranges::count(record, '/');
        size_t end = 0;
        for (size_t level = 0; level <= depth; ++level)
        {
            end = level == 0 ? 0 : record.find('/', end) + 1;
            const std::string_view prefix = record.substr(0, end);
            Take(LockKey(prefix, level), {std::string(prefix), level == depth});
        }
    }

    // A transaction, or a read of the journal, begins or ends: it may read or commit what only a flush makes durable.
    // A flush answers for those that have ended, on a session that connected before they began.
    void NoteBegin()
    {
        std::lock_guard lock(_usesMutex);
        ++_uses;
        _using = true;
    }

    void NoteEnd() noexcept
    {
        std::lock_guard lock(_usesMutex);
        _using = false;
    }

    // A use outside a transaction, for as long as it lives.
    struct Use
    {
        explicit Use(PostgresStore& store) : store(store) { store.NoteBegin(); }
        ~Use() { store.NoteEnd(); }
        PostgresStore& store;
    };

    bool MayHaveLost() const { return _losses != _lossesSeen; }

    // Starts again from the journal's last rows, as after news that cannot tell what changed.
    News RestartAfterLoss()
    {
        const uint64_t losses = _losses;
        News news = Restart(Query(RecentJournal, {std::to_string(RecentPositions)}), true);
        _lossesSeen = losses;
        return news;
    }

    struct Held
    {
        std::string prefix;
        bool exclusive = false;
    };
    using Locks = std::map<int64_t, Held>;

    void Take(int64_t key, const Held& wanted, bool onlyIfFree = false)
    {
        const auto held = _held.find(key);
        if (held != _held.end() && (held->second.exclusive || !wanted.exclusive))
            return;
        const bool waits = !onlyIfFree && (_held.empty() || key > _held.rbegin()->first);
        if (held != _held.end())
            held->second.exclusive = true;
        else
            _held.emplace(key, wanted);
        if (_held.size() > MaxRecordLocks)
        {
            _wanted = {{WorldKey, {"", true}}};
            throw postgres::Busy();
        }
        if (!_pendingKeys.empty())
            _pendingKeys += ',';
        _pendingKeys += std::to_string(key);
        _pendingModes += waits ? (wanted.exclusive ? 'X' : 'S') : (wanted.exclusive ? 'x' : 's');
    }

    // A server that is alone takes the whole world in one lock rather than each record in its own: every other
    // transaction takes the world's node shared before its records, so it waits as it would for them. It is taken once
    // the journal has been read, and the ranks read again should that have been needed, so that nobody waits for those;
    // a commit by another before it is held fails this transaction's commit all the same. It is taken only if free: a
    // transaction of another server under way, such as one that only reads and so leaves nothing in the journal, shows
    // that this one is not alone, and it runs again on its records rather than wait for all of the other's.
    void HoldWorldIfAlone(const Locks& wanted)
    {
        _holdsWorldAlone = wanted.empty() && _quietReads >= QuietReadsToBeAlone;
        if (_holdsWorldAlone)
            Take(WorldKey, {"", true}, true);
    }

    // What a transaction that failed takes first when it runs again: the records that it held, in order. The world that
    // it held for being alone, it would hold again once it is no longer, and would hold up every other server.
    Locks LocksToRunAgain() const { return _holdsWorldAlone ? Locks() : _held; }

    // What the others committed meanwhile: once this transaction's locks are held, nobody else can touch its records,
    // and a commit that touched them after it began must first be passed on and read anew.
    void FailIfOthersTouchedItsRecords()
    {
        News news = NewsIn(ReadJournal(), false);
        const bool isStale = news.isIncomplete || Touches(news);
        Hold(std::move(news));
        if (isStale)
        {
            _wanted = LocksToRunAgain();
            throw postgres::Busy();
        }
    }

    bool HoldsExclusively(std::string_view record) const
    {
        return std::ranges::any_of(
            _held, [&](const auto& held) { return held.second.exclusive && record.starts_with(held.second.prefix); });
    }

    // Whether another server's news touches a record that this transaction holds.
    bool Touches(const News& news) const
    {
        for (const Changes& changes : news.commits)
        {
            for (const Change& change : changes)
            {
                const std::string_view record = RecordOf(change.path.Text());
                const bool overlaps = std::ranges::any_of(_held, [&](const auto& held) {
                    const Held& lock = held.second;
                    return lock.exclusive && (lock.prefix.starts_with(record) || record.starts_with(lock.prefix));
                });
                if (overlaps)
                    return true;
            }
        }
        return false;
    }

    // Tells the other servers, apart from the commit, which thus holds no lock of PostgreSQL's on its notices while it
    // waits for its sync. Nothing waits for the answers.
    void Announce()
    try
    {
        if (_commits % CommitsBetweenPrunings == 0)
        {
            Send(Prune);
            _db->Push();
        }
        Send("SELECT pg_notify('tovaria', $1)", {_author});
        _db->Push();
    }
    catch (const Error&)
    {
        // The session has ended: the others read the journal when their own reconnects.
    }

    // Anything committed by another since the last read of the journal fails the transaction, which then runs again.
    void SendNothingSince(bool waits)
    {
        constexpr const char* NothingSince =
            "SELECT nothing_since($1::text::bigint, $2::text::bigint, $3::text::bigint[], $4)";
        std::string passed;
        for (const auto& [position, isRow] : _passed)
            passed += (passed.empty() ? "" : ",") + std::to_string(position);
        const std::string cursor = std::to_string(_cursor);
        const std::string anchor = std::to_string(_anchor);
        passed = '{' + passed + '}';
        if (!waits)
            return Send(NothingSince, {cursor, anchor, passed, _author});
        try
        {
            Query(NothingSince, {cursor, anchor, passed, _author});
        }
        catch (const postgres::Busy&)
        {
            _quietReads = 0;
            throw;
        }
    }

    // A read of the journal read ahead is of no more use once the journal has been read again.
    Rows ReadJournal()
    {
        _readAhead.reset();
        return QueryJournal();
    }

    Rows QueryJournal() { return Query(JournalSince, {std::to_string(_anchor), std::to_string(_cursor)}); }

    // The news since the last read, in the order of the journal among what this snapshot sees. A position that it does
    // not see below one that it sees belongs to a transaction under way or given up: once a snapshot shows every
    // transaction ended that could have been under way when it was first missed, it is given up for good.
    News NewsIn(const Rows& journal, bool followsRanks = true)
    {
        const int64_t xmin = NumberIn(journal.At(0, 0));
        const int64_t xmax = NumberIn(journal.At(0, 1));
        // The row last passed on comes first, unless the journal has been pruned past it or put back to a backup.
        if (_anchor >= 0 && (journal.At(0, 2).empty() || NumberIn(journal.At(0, 2)) != _anchor))
            return Restart(Query(RecentJournal, {std::to_string(RecentPositions)}), true, followsRanks);
        News news;
        std::set<int64_t> seen;
        for (int row = 0; row < journal.Count() && !journal.At(row, 2).empty(); ++row)
        {
            const int64_t position = NumberIn(journal.At(row, 2));
            if (position <= _cursor || !seen.insert(position).second || _passed.contains(position))
                continue;
            if (position - _cursor > MaxLeap)
                return Restart(Query(RecentJournal, {std::to_string(RecentPositions)}), true, followsRanks);
            _passed[position] = true;
            _missing.erase(position);
            if (IsOwn(journal.At(row, 3)))
                continue;
            _quietReads = 0;
            std::ranges::transform(Value::Parse(journal.At(row, 4)).Items(), std::back_inserter(news.commits), Decode);
        }
        const int64_t last = seen.empty() ? _cursor : *seen.rbegin();
        for (int64_t position = _cursor + 1; position < last; ++position)
        {
            if (seen.contains(position) || _passed.contains(position))
                continue;
            const auto [missing, isNew] = _missing.try_emplace(position, xmax);
            if (!isNew && xmin >= missing->second)
            {
                _passed[position] = false;
                _missing.erase(missing);
            }
        }
        Advance();
        for (const Changes& changes : news.commits)
        {
            for (const Change& change : changes)
                ForgetRead(change.path.Text());
        }
        if (followsRanks)
            FollowRanksIn(news);
        return news;
    }

    // Starts again from the last rows: every one that it sees counts as passed on, and those that it misses below the
    // last as under way.
    News Restart(const Rows& recent, bool incomplete = false, bool followsRanks = true)
    {
        _readAhead.reset();
        _passed.clear();
        _missing.clear();
        _quietReads = 0;
        const int64_t xmax = NumberIn(recent.At(0, 1));
        if (recent.At(0, 2).empty())
        {
            // An empty journal: whatever comes next is news.
            _anchor = -1;
            _cursor = NumberIn(
                Query("SELECT (last_value - CASE WHEN is_called THEN 0 ELSE 1 END)::text FROM positions").Single());
        }
        else
        {
            _anchor = _cursor = NumberIn(recent.At(0, 2));
            int64_t last = _cursor;
            for (int row = 1; row < recent.Count(); ++row)
            {
                last = NumberIn(recent.At(row, 2));
                _passed[last] = true;
            }
            for (int64_t position = _cursor + 1; position < last; ++position)
            {
                if (!_passed.contains(position))
                    _missing.emplace(position, xmax);
            }
        }
        Advance();
        ForgetReads();
        if (incomplete && followsRanks)
            FollowRanksIn({.isIncomplete = true});
        return {.isIncomplete = incomplete};
    }

    // Moves the cursor over the positions settled right after it.
    void Advance()
    {
        for (auto next = _passed.begin(); next != _passed.end() && next->first == _cursor + 1;
             next = _passed.erase(next))
        {
            ++_cursor;
            if (next->second)
                _anchor = _cursor;
        }
    }

    bool IsOwn(std::string_view author) const { return author.substr(0, author.find(' ')) == _author; }

    // The news that a commit found, before what comes after it. Its ranks are followed now, since the commit's were
    // still to be kept or undone.
    News WithHeld(News news)
    {
        News held = std::exchange(_news, {});
        if (held.isIncomplete || !held.commits.empty())
            FollowRanksIn(held);
        std::ranges::move(news.commits, std::back_inserter(held.commits));
        held.isIncomplete |= news.isIncomplete;
        return held;
    }

    void Hold(News news)
    {
        std::ranges::move(news.commits, std::back_inserter(_news.commits));
        _news.isIncomplete |= news.isIncomplete;
    }

    // The news is passed on whatever happens here: should the database fail now, the ranks are read again later.
    void FollowRanksIn(const News& news) noexcept
    try
    {
        if (news.isIncomplete || _ranksAreBehind)
            LoadRanks();
        else
        {
            for (const Changes& changes : news.commits)
                FollowRanks(changes);
        }
        _ranksAreBehind = false;
    }
    catch (const Error&)
    {
        _ranksAreBehind = true;
    }

    // Tells whether a commit whose answer was lost went through: once its records are free, its session has ended.
    bool IsInJournal(const std::string& author, int64_t floor)
    {
        // The world that it held for being alone is only waited for, without holding up the others.
        const Locks locks = _holdsWorldAlone ? Locks{{WorldKey, {"", false}}} : _held;
        const Rows rows = Patiently([&] {
            Send("BEGIN");
            _held.clear();
            for (const auto& [key, lock] : locks)
                Take(key, lock);
            return Query("SELECT author FROM journal WHERE position > $1::text::bigint AND author = $2",
                         {std::to_string(floor), author});
        });
        EndTurn();
        _held.clear();
        return rows.Count() > 0;
    }

    // Connects and asks until the database answers. Once it has been away for too long, each call tries only once.
    Rows Patiently(const std::function<Rows()>& ask)
    {
        while (true)
        {
            try
            {
                if (!_db)
                    Connect();
                Rows rows = ask();
                _awaySince.reset();
                return rows;
            }
            catch (const postgres::Busy&)
            {
                throw;
            }
            catch (const Interrupted& failure)
            {
                if (!_awaySince)
                    log::Warning("Waiting for the database. {}", failure.what());
                _awaySince = _awaySince.value_or(Steady::now());
                if (Steady::now() - *_awaySince > _patience)
                    throw Error(ErrorCode::Storage, failure.what());
                std::this_thread::sleep_for(RetryInterval);
            }
        }
    }

    template <class Use>
    auto CloseOnFailure(Use use)
    {
        if (!_db)
            throw Interrupted("The session with PostgreSQL has ended.");
        try
        {
            return use();
        }
        catch (const postgres::Busy&)
        {
            // Run again, the transaction takes all that it wanted first. One that held the world for being alone found
            // another server at work: it is no longer alone.
            _wanted = LocksToRunAgain();
            if (_holdsWorldAlone)
                _quietReads = 0;
            throw;
        }
        catch (const Error&)
        {
            _db.reset();
            throw;
        }
    }

    void Send(const char* sql, Connection::Parameters parameters = {})
    {
        SendLocks();
        CloseOnFailure([&] { _db->Send(sql, parameters); });
    }

    Rows Query(const char* sql, Connection::Parameters parameters = {})
    {
        SendLocks();
        return CloseOnFailure([&] { return _db->Query(sql, parameters); });
    }

    Rows QueryWithin(const char* sql)
    {
        SendLocks();
        return CloseOnFailure([&] { return _db->QueryWithin(_patience, sql); });
    }

    // The locks asked for go ahead of the next statement, and then the leaves written, whose locks were asked for
    // before them.
    void SendLocks()
    {
        if (!_pendingModes.empty())
        {
            const std::string keys = '{' + std::exchange(_pendingKeys, {}) + '}';
            const std::string modes = std::exchange(_pendingModes, {});
            CloseOnFailure(
                [&] { _db->Send("SELECT take_locks_at_once($1::text::bigint[], $2::text)", {keys, modes}); });
        }
        if (_pendingLeaves.empty())
            return;
        const Leaves pending = std::exchange(_pendingLeaves, {});
        // The last value of each path; the paths in order, so that one that lies below another follows it at once.
        std::map<std::string_view, std::string_view> last;
        for (const auto& [path, json] : pending)
            last[path] = json;
        bool nested = false;
        for (auto next = last.begin(); next != last.end() && std::next(next) != last.end() && !nested; ++next)
            nested = std::next(next)->first.starts_with(next->first);
        LeafArrays leaves;
        if (nested || last.size() < LeavesApartAtLeast)
        {
            // One may have to make room for another: each in its turn.
            for (const auto& [path, json] : pending)
                leaves.Add(path, json);
            return CloseOnFailure([&] { _db->Send("SELECT put_leaves($1, $2)", {leaves.Paths(), leaves.Values()}); });
        }
        for (const auto& [path, json] : last)
            leaves.Add(path, json);
        CloseOnFailure([&] { _db->Send(PutLeavesApart, {leaves.Paths(), leaves.Values()}); });
    }

    const std::string _address;
    const bool _durable;
    // How long a transaction, or a flush, waits for the database before it fails.
    const std::chrono::seconds _patience;
    // Marks this store's entries in the journal, and its notifications.
    const std::string _author = ToBase64(SecretBytes(12));
    std::optional<Connection> _db;
    std::optional<Steady::time_point> _awaySince;
    // The level of durability that the database is set to, which a transaction that writes asks for.
    std::string _durableCommit;
    // Every position of the journal up to here has been passed on or given up, and so have those in `_passed` beyond
    // it (true where a row holds it). `_anchor` is the last row up to here, which a journal that lost rows lacks.
    int64_t _cursor = 0;
    int64_t _anchor = 0;
    std::map<int64_t, bool> _passed;
    // Positions not yet seen below one seen, with the first transaction id that had not begun when they were missed.
    std::map<int64_t, int64_t> _missing;
    // News that a commit read, which the next transaction passes on.
    News _news;
    // The locks of the running transaction, and those that the next takes first.
    Locks _held;
    Locks _wanted;
    // The locks not yet sent, as take_locks_at_once takes them.
    std::string _pendingKeys;
    std::string _pendingModes;
    // The single values not yet sent, in the order written.
    Leaves _pendingLeaves;
    int64_t _commits = 0;
    // The reads of the journal in a row that found nobody else's commits.
    int _quietReads = 0;
    // Whether the running transaction began without reading the journal, and how many have begun since it was last
    // read while alone.
    bool _unread = false;
    // The journal, read along with the last commit for the next transaction; and whether this one began with it, and so
    // with what may be older than its jobs.
    std::optional<Rows> _readAhead;
    bool _readAheadUsed = false;
    // Whether it holds the whole world for being alone, and whether it answered a read from memory (what was kept, a
    // rank, or what the caller knew from before), or from the database.
    bool _holdsWorldAlone = false;
    bool _answeredFromMemory = false;
    bool _readFromDatabase = false;
    int64_t _beginsAlone = 0;
    // The commits of the running transaction, as the journal keeps them.
    Value _applied;
    // The index of ranks may have missed another server's commits.
    bool _ranksAreBehind = false;
    std::optional<Follower> _follower;

    // The main session, and those of it that gave up waiting for their commits and are not yet known to be ended.
    SessionIdentity _identity;
    std::vector<SessionIdentity> _stuck;

    // The sessions that flush, each used by one flush at a time.
    struct FlushSession
    {
        std::mutex mutex;
        std::optional<Connection> db;
        std::string durableCommit;
        std::string name;
        std::optional<Steady::time_point> awaySince;
        // The uses that had begun when it connected: it cannot answer for them.
        uint64_t since = 0;
        // Its first flush prunes the rows of flushers long gone.
        bool prunes = false;
        // Its session, and those that gave up waiting for their commits and are not yet known to be ended.
        SessionIdentity identity;
        std::vector<SessionIdentity> stuck;
    };
    std::array<FlushSession, MaxFlushesAtOnce> _flushSessions;
    // How many transactions and reads of the journal have begun, whether the last is still under way, and up to which
    // a flush has made them durable or the scheduler has run them again; the last use that looked for what was kept;
    // since when flushes could not tell.
    std::mutex _usesMutex;
    uint64_t _uses = 0;
    bool _using = false;
    uint64_t _durableUses = 0;
    uint64_t _keptAt = 0;
    std::optional<Steady::time_point> _untoldSince;
    bool _connected = false;
    // Each time that what was committed may have been lost; the transactions have started again after `_lossesSeen`.
    std::atomic<uint64_t> _losses = 0;
    uint64_t _lossesSeen = 0;
    // The number of the last transaction that committed a write, and for the last ones the journal's position that
    // their rows lie beyond.
    uint64_t _lastCommitted = 0;
    std::deque<std::pair<uint64_t, int64_t>> _floors;

    // What reads found, by the path read: the leaves below it. Every change to the tables comes through Apply or the
    // journal, so a path is forgotten whenever a change may have touched it.
    std::map<std::string, Leaves> _kept;
    size_t _keptBytes = 0;
    bool _turnWrote = false;
};

} // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& address, bool durable, std::chrono::seconds patience)
{
    return std::make_unique<PostgresStore>(address, durable, patience);
}

} // namespace tov::backend
