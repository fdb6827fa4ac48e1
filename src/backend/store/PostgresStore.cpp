#include "backend/store/PostgresStore.h"

#include "backend/common/Crypto.h"
#include "backend/store/Postgres.h"
#include "backend/store/Ranking.h"
#include "backend/store/TableStore.h"
#include "core/Log.h"
#include "core/Text.h"

#include <algorithm>
#include <atomic>
#include <map>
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
constexpr auto Patience = 60s;
constexpr auto RetryInterval = 100ms;
constexpr int LeavesAtOnce = 500;
constexpr int RanksAtOnce = 10'000;
constexpr int64_t CommitsBetweenPrunings = 256;
// Reads up to this size are kept in memory, up to this much in all, and later reads of the same path find them there.
constexpr size_t KeptReadBytes = 64 << 10;
constexpr size_t KeptBytes = 32 << 20;

// Transactions take turns under one advisory lock, so each runs as if alone, and `journal` holds their changes in the
// one order that every server passes on to its listeners. Values are JSON.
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
    SELECT set_config('synchronous_commit', 'on', false) WHERE current_setting('synchronous_commit') = 'off'
)";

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

// The leaves below a path, each with its JSON.
using Leaves = std::vector<std::pair<std::string, std::string>>;

class PostgresStore : public TableStore
{
public:
    PostgresStore(std::string address, bool durable) : _address(std::move(address)), _durable(durable)
    {
        Connect();
        if (_db->Execute(Schema).Single() != FormatVersion)
            throw Error(ErrorCode::Storage, "The PostgreSQL database is of another version of Tovaria.");
        _seen = LastPosition();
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
        return NewsIn(Patiently([this] { return ReadJournal(); }));
    }

    News Begin() override
    {
        _applied = {};
        return NewsIn(Patiently([this] {
            TakeTurn();
            return ReadJournal();
        }));
    }

    void Commit() override
    {
        if (_applied.IsNull())
            return Rollback();
        const std::string position = std::to_string(_seen + 1);
        Send("INSERT INTO journal VALUES ($1::text::bigint, $2, $3)", {position, _author, _applied.ToJson()});
        Send("SELECT pg_notify('tovaria', $1)", {_author});
        if ((_seen + 1) % CommitsBetweenPrunings == 0)
            Send(R"(DELETE FROM journal WHERE position <
                    (SELECT min(position) FROM journal WHERE made > now() - interval '10 minutes'))");
        try
        {
            Query("COMMIT");
        }
        catch (const Interrupted&)
        {
            if (AuthorOf(position) != _author)
                throw;
        }
        _turnWrote = false;
        KeepRanks();
        ++_seen;
    }

    void Rollback() noexcept override
    {
        UndoRanks();
        EndTurn();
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

private:
    void ForEachLeaf(const Path& below, const LeafVisitor& visit) override
    {
        if (const auto kept = _kept.find(below.Text()); kept != _kept.end())
        {
            for (const auto& [leaf, json] : kept->second)
                visit(leaf, Value::Parse(json));
            return;
        }
        // In pages, so that a node that is too large is refused before all of it has been fetched.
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
        return std::string(
            Query("SELECT path FROM leaves WHERE path > $1 AND path < $2 ORDER BY path LIMIT 1", {after, before})
                .Single());
    }

    void Replace(const Path& path, const Value& value) override
    {
        ForgetRead(path.Text());
        Leaves leaves;
        size_t bytes = 0;
        Flatten(path.Text(), value, leaves, bytes);
        if (bytes <= KeptReadBytes)
            Keep(path.Text(), std::move(leaves), bytes);

        if (value.IsNull())
            return Send("DELETE FROM leaves WHERE path >= $1 AND path < $2", {path.Text(), End(path.Text())});
        if (!value.IsMap())
            return Send("SELECT put_leaf($1, $2)", {path.Text(), value.ToJson()});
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
        if (_db)
            Query("ROLLBACK");
    }
    catch (const Error&)
    {
        // The session has been closed, which does as well.
    }

    void Connect()
    {
        Connection connection(_address);
        connection.Execute(SessionSettings);
        if (!_durable)
            connection.Execute("SET synchronous_commit = off");
        _db = std::move(connection);
    }

    void TakeTurn()
    {
        Send("BEGIN");
        Send("SELECT pg_advisory_xact_lock(1416590945)");
    }

    // The row last seen comes first, unless the journal has been pruned past it or put back to a backup.
    Rows ReadJournal()
    {
        return Query(R"(SELECT position::text AS number, CASE WHEN position > $1::text::bigint THEN commits END
                        FROM journal WHERE position >= $1::text::bigint ORDER BY position)",
                     {std::to_string(_seen)});
    }

    News NewsIn(const Rows& journal)
    {
        if (journal.Count() == 0 || NumberIn(journal.At(0, 0)) != _seen)
        {
            _seen = LastPosition();
            ForgetReads();
            FollowRanksIn({.isIncomplete = true});
            return {.isIncomplete = true};
        }
        News news;
        for (int row = 1; row < journal.Count(); ++row)
        {
            const Value commits = Value::Parse(journal.At(row, 1));
            std::ranges::transform(commits.Items(), std::back_inserter(news.commits), Decode);
        }
        for (const Changes& changes : news.commits)
        {
            for (const Change& change : changes)
                ForgetRead(change.path.Text());
        }
        _seen += journal.Count() - 1;
        FollowRanksIn(news);
        return news;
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

    int64_t LastPosition() { return NumberIn(Query("SELECT max(position)::text FROM journal").Single()); }

    // Tells whether a commit whose answer was lost went through: once the lock is free, its session has ended.
    std::string AuthorOf(const std::string& position)
    {
        const Rows rows = Patiently([&] {
            TakeTurn();
            return Query("SELECT author FROM journal WHERE position = $1::text::bigint", {position});
        });
        EndTurn();
        return std::string(rows.Single());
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
            catch (const Interrupted& failure)
            {
                if (!_awaySince)
                    log::Warning("Waiting for the database. {}", failure.what());
                _awaySince = _awaySince.value_or(Steady::now());
                if (Steady::now() - *_awaySince > Patience)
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
        catch (const Error&)
        {
            _db.reset();
            throw;
        }
    }

    void Send(const char* sql, Connection::Parameters parameters = {})
    {
        CloseOnFailure([&] { _db->Send(sql, parameters); });
    }

    Rows Query(const char* sql, Connection::Parameters parameters = {})
    {
        return CloseOnFailure([&] { return _db->Query(sql, parameters); });
    }

    const std::string _address;
    const bool _durable;
    // Marks this store's entries in the journal, and its notifications.
    const std::string _author = ToBase64(SecretBytes(12));
    std::optional<Connection> _db;
    std::optional<Steady::time_point> _awaySince;
    // The journal's position up to which the listeners have been told.
    int64_t _seen = 0;
    // The commits of the running transaction, as the journal keeps them.
    Value _applied;
    // The index of ranks may have missed another server's commits.
    bool _ranksAreBehind = false;
    std::optional<Follower> _follower;

    // What reads found, by the path read: the leaves below it. Every change to the tables comes through Apply or the
    // journal, so a path is forgotten whenever a change may have touched it.
    std::map<std::string, Leaves> _kept;
    size_t _keptBytes = 0;
    bool _turnWrote = false;
};

} // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& address, bool durable)
{
    return std::make_unique<PostgresStore>(address, durable);
}

} // namespace tov::backend
