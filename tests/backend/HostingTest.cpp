// Several real servers that share one PostgreSQL.

#include "backend/World.h"

#include "backend/service/Service.h"
#include "backend/store/Postgres.h"
#include "backend/store/PostgresStore.h"

#include "core/Text.h"
#include "server/CrashRun.h"
#include "server/CuttingProxy.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <future>
#include <set>
#include <thread>

namespace tov::backend
{

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace
{

// Runs a transaction as the service does, again for as long as it is told to: how many times it ran.
int Attempts(Store& store, const std::function<void()>& transaction)
{
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            store.Begin();
            transaction();
            store.Commit();
            return attempt;
        }
        catch (const Interrupted&)
        {
            store.Rollback();
        }
    }
}

class SharedPostgres : public testing::Test
{
protected:
    Player Join(const test::ServerProcess& server)
    {
        Client& client = *_clients.emplace_back(std::make_unique<Client>(Remote{server.Url()}, Device{"device"}));
        return {client, test::Finish(_clients, client.GetAuth().SignInAnonymously()).id};
    }

    test::PostgresProcess _postgres;
    TemporaryFolder _folder;
    const std::vector<std::string> _arguments = {"--database", _postgres.Address()};
    test::ServerProcess _north{_folder.Path(), _arguments};
    test::ServerProcess _south{_folder.Path(), _arguments};
    test::Clients _clients;
};

TEST_F(SharedPostgres, DonationsThroughBothServersAllCountAndAreHeardInOrder)
{
    constexpr int Each = 200;
    constexpr const char* Total = "Communauté/real_donations/abeilles";
    const Player players[] = {Join(_north), Join(_south)};
    const Player watcher = Join(_south);
    Recorder recorder;
    watcher.At(Total).OnValue(recorder, &Recorder::OnValue);
    test::PumpUntil(_clients, [&] { return !recorder.values.empty(); });

    for (int donation = 0; donation < Each; ++donation)
    {
        const Task<int> first = players[0].At(Total).Add(1);
        test::Finish(_clients, players[1].At(Total).Add(1));
        test::Finish(_clients, first);
    }
    test::PumpUntil(_clients, [&] { return recorder.values.size() > 2 * Each; });
    for (int heard = 0; heard <= 2 * Each; ++heard)
        ASSERT_EQ(recorder.values[heard].AsInt(), heard);
}

// Each turn reads what the other server has just committed: nothing that a server keeps from its earlier reads is
// stale.
TEST_F(SharedPostgres, EachServerSeesAtOnceWhatTheOtherHasWritten)
{
    constexpr const char* Total = "Communauté/real_donations/abeilles";
    const Player players[] = {Join(_north), Join(_south)};
    for (int added = 1; added <= 30; ++added)
    {
        const Player& writer = players[added % 2];
        const Player& reader = players[(added + 1) % 2];
        ASSERT_EQ(test::Finish(_clients, writer.At(Total).Add(1)), added);
        ASSERT_EQ(test::Finish(_clients, reader.At(Total).Get()).GetValue(), added) << added;
        ASSERT_EQ(test::Finish(_clients, writer.At(Total).Get()).GetValue(), added) << added;
    }
}

// Two servers write to one node with many writes in flight: each player's writes apply and answer in the order sent,
// and a listener on a third server hears every value, in order.
TEST_F(SharedPostgres, AThirdServerHearsEveryValueOfTwoOthersInOrder)
{
    constexpr int Each = 150;
    constexpr const char* Total = "Communauté/real_donations/abeilles";
    test::ServerProcess east(_folder.Path(), _arguments);
    const Player players[] = {Join(_north), Join(_south)};
    Recorder recorder;
    Join(east).At(Total).OnValue(recorder, &Recorder::OnValue);
    test::PumpUntil(_clients, [&] { return !recorder.values.empty(); });

    std::vector<Task<int>> adds[2];
    for (int write = 0; write < Each; ++write)
    {
        for (int player = 0; player < 2; ++player)
            adds[player].push_back(players[player].At(Total).Add(1));
    }
    for (int player = 0; player < 2; ++player)
    {
        int last = 0;
        for (const Task<int>& add : adds[player])
        {
            const int sum = test::Finish(_clients, add);
            ASSERT_GT(sum, last);
            last = sum;
        }
    }
    test::PumpUntil(_clients, [&] { return recorder.values.size() > 2 * Each; });
    for (int heard = 0; heard <= 2 * Each; ++heard)
        ASSERT_EQ(recorder.values[heard].AsInt(), heard);
    // The journal holds the values in the same order: the commits of the two servers took turns on the one record.
    std::string heard = "0";
    for (int value = 1; value <= 2 * Each; ++value)
        heard += "," + std::to_string(value);
    EXPECT_EQ(_postgres.Execute(R"(
        SELECT '0,' || string_agg(change->>1, ',' ORDER BY position, commit_order, change_order)
        FROM tovaria.journal,
             jsonb_array_elements(convert_from(commits, 'UTF8')::jsonb) WITH ORDINALITY AS c(changes, commit_order),
             jsonb_array_elements(changes) WITH ORDINALITY AS d(change, change_order)
        WHERE change->>0 = 'QVY_prod/Communauté/real_donations/abeilles/')"),
              heard);
}

// Positions of the journal that a transaction took and then gave up, or committed only much later, hold no listener
// back, and a late commit is still heard.
TEST_F(SharedPostgres, APositionGivenUpOrCommittedLateHoldsNoListenerBack)
{
    constexpr const char* Total = "Communauté/real_donations/abeilles";
    constexpr const char* Other = "Communauté/fruits/seeds";
    const Player donor = Join(_north);
    const Player watcher = Join(_south);
    Recorder totals;
    Recorder others;
    watcher.At(Total).OnValue(totals, &Recorder::OnValue);
    watcher.At(Other).OnValue(others, &Recorder::OnValue);
    test::PumpUntil(_clients, [&] { return !totals.values.empty() && !others.values.empty(); });

    // Another server's transactions, each with its position taken.
    postgres::Connection late(_postgres.Address());
    postgres::Connection givenUp(_postgres.Address());
    const char* takePosition = "BEGIN; SELECT pg_current_xact_id(); SELECT nextval('tovaria.positions')::text";
    const std::string latePosition(late.Execute(takePosition).Single());
    givenUp.Execute(takePosition);

    for (int donation = 1; donation <= 3; ++donation)
        test::Finish(_clients, donor.At(Total).Add(1));
    test::PumpUntil(_clients, [&] { return totals.values.size() > 3; });
    givenUp.Execute("ROLLBACK");
    const std::string commits = R"([[["QVY_prod/Communauté/fruits/seeds/",7]]])";
    late.Execute(("SELECT tovaria.put_leaf('QVY_prod/Communauté/fruits/seeds/', '7');"
                  "INSERT INTO tovaria.journal VALUES (" +
                  latePosition + ", 'elsewhere', convert_to('" + commits +
                  "', 'UTF8')); COMMIT; NOTIFY tovaria, 'elsewhere'")
                     .c_str());
    test::PumpUntil(_clients, [&] { return others.values.size() > 1; });
    EXPECT_EQ(others.values.back(), 7);

    for (int donation = 4; donation <= 6; ++donation)
        test::Finish(_clients, donor.At(Total).Add(1));
    test::PumpUntil(_clients, [&] { return totals.values.size() > 6; });
    for (int heard = 0; heard <= 6; ++heard)
        EXPECT_EQ(totals.values[heard].AsInt(), heard);
}

TEST_F(SharedPostgres, AServerThatMissedPartOfTheJournalTellsItsListenersTheCurrentValues)
{
    constexpr const char* Total = "Communauté/real_donations/abeilles";
    const Player donor = Join(_north);
    Recorder recorder;
    Join(_south).At(Total).OnValue(recorder, &Recorder::OnValue);
    test::PumpUntil(_clients, [&] { return !recorder.values.empty(); });

    _south.Signal(SIGSTOP);
    for (int donation = 0; donation < 3; ++donation)
        test::Finish(_clients, donor.At(Total).Add(5));
    _postgres.Execute("DELETE FROM tovaria.journal WHERE position < (SELECT max(position) FROM tovaria.journal)");
    _south.Signal(SIGCONT);
    test::PumpUntil(_clients, [&] { return recorder.values.size() > 1; });
    EXPECT_EQ(recorder.values.back(), 15);
}

// Each server reads what the other has written, so a client that goes from one to the other sees one world.
TEST_F(SharedPostgres, AClientThatMovesBetweenServersIsNeverToldOfARestore)
{
    test::CuttingProxy proxy(1500, 4000);
    proxy.ForwardTo(_north.Port());
    Client& client = *_clients.emplace_back(std::make_unique<Client>(Remote{proxy.Url()}, Device{"device"}));
    const Player player{client, test::Finish(_clients, client.GetAuth().SignInAnonymously()).id};
    for (int write = 1; write <= 60; ++write)
    {
        proxy.ForwardTo((write / 3) % 2 == 0 ? _north.Port() : _south.Port());
        test::Finish(_clients, player.Own("seeds").Set(write));
        EXPECT_FALSE(client.TakeWorldReplaced()) << write;
    }
    EXPECT_GT(proxy.Cuts(), 3);
    EXPECT_EQ(test::Finish(_clients, player.Own("seeds").Get()).GetValue(), 60);
}

// A server that has long written alone no longer reads the journal before each commit. Should another commit to a
// record that it then reads, its commit fails all the same, and runs again on the other's value: no write is lost, and
// no stale value is read.
TEST(PostgresStores, OneThatWasAloneStillFindsWhatAnotherWroteMeanwhile)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    const auto addOne = [&](Store& store) {
        store.Apply({{seeds, store.Read(seeds).AsInt() + 1}});
        store.Commit();
    };
    for (int write = 0; write < 40; ++write)
    {
        north->Begin();
        addOne(*north);
    }

    north->Begin();
    south->Begin();
    south->Apply({{seeds, 100}});
    south->Commit();
    EXPECT_THROW(addOne(*north), Interrupted);
    north->Rollback();
    north->Begin();
    addOne(*north);
    south->Begin();
    EXPECT_EQ(south->Read(seeds), 101);
    south->Rollback();

    // Nor does it read the journal before each transaction, yet one that only reads still finds the other's value.
    for (const int value : {200, 300})
    {
        for (int write = 0; write < 20; ++write)
        {
            north->Begin();
            addOne(*north);
        }
        south->Begin();
        south->Apply({{seeds, value}});
        south->Commit();
        Value read;
        for (int attempt = 0; attempt < 3 && read.IsNull(); ++attempt)
        {
            try
            {
                north->Begin();
                read = north->Read(seeds);
                north->Commit();
            }
            catch (const Interrupted&)
            {
                read = Value();
                north->Rollback();
            }
        }
        EXPECT_EQ(read, value);
    }
}

// A server that others keep busy begins each transaction with what it read of the journal along with its last commit,
// which may be older than the transaction's reads: what it then answers from memory is still never older than another
// server's commit before them.
TEST(PostgresStores, OneThatOthersKeepBusyAnswersNothingOlderThanTheirLastCommit)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    const Path level = Path::Parse("QVY_prod/Players/bo/level");
    for (int value = 1; value <= 5; ++value)
    {
        // North knows Ana's seeds from before, and commits a write of its own as a batch does.
        north->Begin();
        north->Read(seeds);
        north->Apply({{level, value}});
        north->CommitUnflushed();
        south->Begin();
        south->Apply({{seeds, value}});
        south->Commit();
        Value read;
        Attempts(*north, [&] { read = north->Read(seeds); });
        EXPECT_EQ(read, value);
    }
}

// A server that others keep busy reads the journal for its next transaction along with its commit. Should that read
// fail once the commit has gone through, the commit stands, and the server goes on from what the database holds.
TEST(PostgresStores, ACommitStandsWhenTheReadThatCameAlongWithItFails)
{
    const test::PostgresProcess postgres;
    // The world's tables belong to a server's own role, so that the rule below holds for it too.
    postgres.Execute("CREATE ROLE worker LOGIN");
    postgres.Execute("CREATE DATABASE world OWNER worker");
    const std::string address = text::Replace(postgres.Address("world"), "tovaria@", "worker@");
    const std::unique_ptr<Store> north = OpenPostgresStore(address, true);
    const std::unique_ptr<Store> south = OpenPostgresStore(address, true);
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    const Path level = Path::Parse("QVY_prod/Players/bo/level");
    south->Begin();
    south->Apply({{seeds, 1}});
    south->Commit();

    // Once armed, the second statement that reads the journal fails, once: in a commit of North's, the check for
    // others' commits comes first, and the read for the next transaction after the commit.
    postgres::Connection database(postgres.Address("world"));
    database.Execute(R"(
        SET search_path = tovaria;
        CREATE TABLE armed ();
        CREATE TABLE reads (at timestamptz PRIMARY KEY);
        CREATE SEQUENCE failures;
        CREATE FUNCTION read_once() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN
            IF EXISTS (SELECT FROM tovaria.armed) THEN
                INSERT INTO tovaria.reads VALUES (statement_timestamp()) ON CONFLICT DO NOTHING;
                IF (SELECT count(*) FROM tovaria.reads) = 2 THEN
                    IF nextval('tovaria.failures') = 1 THEN
                        RAISE EXCEPTION 'the journal cannot be read just now';
                    END IF;
                END IF;
            END IF;
            RETURN true;
        END $$;
        GRANT ALL ON armed, reads, failures TO worker;
        ALTER TABLE journal ENABLE ROW LEVEL SECURITY;
        ALTER TABLE journal FORCE ROW LEVEL SECURITY;
        CREATE POLICY reading ON journal FOR SELECT USING (read_once());
        CREATE POLICY writing ON journal FOR INSERT WITH CHECK (true);
        CREATE POLICY pruning ON journal FOR DELETE USING (true);
        CREATE POLICY taking ON journal FOR UPDATE USING (true);)");

    north->Begin();
    north->Apply({{level, 2}});
    database.Execute("INSERT INTO tovaria.armed DEFAULT VALUES");
    EXPECT_NO_THROW(north->CommitUnflushed());
    EXPECT_EQ(database.Execute("SELECT is_called::text FROM tovaria.failures").Single(), "true");

    south->Begin();
    south->Apply({{seeds, 3}});
    south->Commit();
    Value read, written;
    Attempts(*north, [&] {
        read = north->Read(seeds);
        written = north->Read(level);
    });
    EXPECT_EQ(read, 3);
    EXPECT_EQ(written, 2);
}

// A server that has long been alone takes the whole world for each transaction: another server's transaction waits for
// it, whatever it touches, and then goes through. Once the other has committed, each locks only its own records again.
TEST(PostgresStores, OneThatIsAloneHoldsTheWorldUntilAnotherCommits)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> reader = OpenPostgresStore(postgres.Address(), true);
    const Path ana = Path::Parse("QVY_prod/Players/ana/seeds");
    const Path bob = Path::Parse("QVY_prod/Players/bob/seeds");
    const Path cleo = Path::Parse("QVY_prod/Players/cleo/seeds");
    const auto writeBob = [&](int value) {
        return std::async(std::launch::async, [&, value] {
            south->Begin();
            south->Apply({{bob, value}});
            south->Commit();
        });
    };
    for (int write = 0; write < 40; ++write)
    {
        north->Begin();
        north->Apply({{ana, write}});
        north->Commit();
    }

    // It takes the world with its first statement, not while it reads the journal at its start (as one in sixteen of
    // its transactions does), which may read the ranks again: a reader on another server does not wait for that.
    for (int round = 0; round < 20; ++round)
    {
        north->Begin();
        std::future<Value> read = std::async(std::launch::async, [&, round] {
            reader->Begin();
            Value value = reader->Read(Path::Parse("QVY_prod/Players/reader" + std::to_string(round) + "/seeds"));
            reader->Rollback();
            return value;
        });
        EXPECT_EQ(read.wait_for(5s), std::future_status::ready) << round;
        north->Rollback();
        read.get();
    }

    north->Begin();
    north->Read(cleo);
    std::future<void> first = writeBob(1);
    EXPECT_EQ(first.wait_for(300ms), std::future_status::timeout);
    north->Apply({{ana, 100}});
    north->Commit();
    first.get();

    // Its next transaction begins without reading the journal, as most of a lone server's do, and so finds the other's
    // commit at its own: it runs again, and takes its record this time, not the world.
    north->Begin();
    north->Apply({{ana, 101}});
    EXPECT_THROW(north->Commit(), Interrupted);
    north->Rollback();
    north->Begin();
    north->Read(ana);
    std::future<void> second = writeBob(2);
    EXPECT_EQ(second.wait_for(10s), std::future_status::ready);
    north->Apply({{ana, 101}});
    north->Commit();
    second.get();
    south->Begin();
    EXPECT_EQ(south->Read(ana), 101);
    EXPECT_EQ(south->Read(bob), 2);
    south->Rollback();
}

// A server that is alone takes the world only if it is free. Another server's transaction that only reads leaves
// nothing in the journal and may last long, as a sweep of old records does: the lone server's transaction runs again on
// its own records rather than wait for all of that, and it holds the world again once it has long been alone again.
TEST(PostgresStores, OneThatIsAloneWaitsForNoneOfAnotherServersLongRead)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
    const std::unique_ptr<Store> reader = OpenPostgresStore(postgres.Address(), true);
    const auto at = [](const std::string& player) { return Path::Parse("QVY_prod/Players/" + player + "/seeds"); };
    const auto writeAna = [&](int value) {
        return Attempts(*north, [&, value] { north->Apply({{at("ana"), value}}); });
    };
    const auto beAlone = [&] {
        for (int write = 0; write < 40; ++write)
            writeAna(write);
    };
    const auto read = [&](const std::string& player) {
        reader->Begin();
        return reader->Read(at(player));
    };

    // Once for a transaction that writes, and once for one that reads from the database.
    for (int round = 0; round < 2; ++round)
    {
        beAlone();
        EXPECT_TRUE(read("reader" + std::to_string(round)).IsNull());
        std::future<int> attempted = std::async(std::launch::async, [&, round] {
            if (round == 0)
                return writeAna(100);
            return Attempts(*north, [&] { north->Read(at("dora")); });
        });
        EXPECT_EQ(attempted.wait_for(5s), std::future_status::ready) << round;
        reader->Rollback();
        EXPECT_EQ(attempted.get(), 2) << round;
    }

    beAlone();
    north->Begin();
    EXPECT_TRUE(north->Read(at("cleo")).IsNull());
    north->Apply({{at("ana"), 200}});
    std::future<Value> held = std::async(std::launch::async, [&] {
        Value value = read("other");
        reader->Rollback();
        return value;
    });
    EXPECT_EQ(held.wait_for(300ms), std::future_status::timeout);
    north->Commit();
    EXPECT_TRUE(held.get().IsNull());
    reader->Begin();
    EXPECT_EQ(reader->Read(at("ana")), 200);
    reader->Rollback();
}

// A server answers some reads from what it read before, or from what its caller vouches for from before (as an
// account's standing), or counts a rank in memory, and answers others from the database. Two records that another
// server commits together are never answered one before and one after that commit: neither by a server that others keep
// busy, nor by one that has long been alone, which takes the world only once it has read the journal.
TEST(PostgresStores, NoServerAnswersHalfOfAnotherServersCommit)
{
    enum class FirstFrom
    {
        Read,
        Vouching,
        Rank
    };
    const test::PostgresProcess postgres;
    for (const bool alone : {false, true})
    {
        for (const FirstFrom first : {FirstFrom::Read, FirstFrom::Vouching, FirstFrom::Rank})
        {
            const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true);
            const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
            const std::string kind = std::string(alone ? "alone" : "busy") + std::to_string(static_cast<int>(first));
            const std::string players = "QVY_prod/Players/" + kind + "-";
            const Path board = Path::Parse("QVY_prod/Communauté/Leaderboard/" + kind);
            const Path ana = Path::Parse(players + "ana/seeds");
            const Path cleo = Path::Parse(players + "cleo/seeds");
            int attempts = 0;
            // Runs again what another's commit fails, as the scheduler does.
            const auto untilDone = [&](const std::function<void()>& work, bool begun = false) {
                for (attempts = 1;; ++attempts)
                {
                    try
                    {
                        if (!std::exchange(begun, false))
                            north->Begin();
                        work();
                        north->Commit();
                        return;
                    }
                    catch (const Interrupted&)
                    {
                        north->Rollback();
                    }
                }
            };
            const auto southCommits = [&](const Changes& changes) {
                south->Begin();
                south->Apply(changes);
                south->Commit();
            };
            for (int round = 0; round < (alone ? 20 : 3); ++round)
            {
                const std::string bob = "bob" + std::to_string(round);
                const Path bobs = Path::Parse(players + bob + "/seeds");
                // Each round's first transaction finds the other's last commit, unless it has long been alone.
                for (int write = 0; alone && write < 20; ++write)
                    untilDone([&] { north->Apply({{cleo, write}}); });
                untilDone([&] { north->Read(ana); });

                north->Begin();
                const int value = 1000 + round;
                if (first == FirstFrom::Rank)
                    southCommits({{board / ("ana" + std::to_string(round)), Value::Map{{"score", value}}},
                                  {board / bob, Value::Map{{"score", value}}}});
                else
                    southCommits({{ana, value}, {bobs, value}});
                Value before;
                Value after;
                int64_t above = 0;
                untilDone(
                    [&] {
                        if (first == FirstFrom::Read)
                            before = north->Read(ana);
                        else if (first == FirstFrom::Vouching)
                            north->Guard(ana);
                        else
                            above = north->CountAbove(board, 999);
                        after = north->Read(first == FirstFrom::Rank ? board / bob / "score" : bobs);
                    },
                    true);
                // Both from before the other's commit, or both from after it: what it vouched for is from before, so
                // the transaction runs again.
                const std::string where = kind + " round " + std::to_string(round);
                if (first == FirstFrom::Read)
                    EXPECT_EQ(before == Value(value), !after.IsNull()) << where;
                else if (first == FirstFrom::Vouching)
                    EXPECT_GT(attempts, 1) << where;
                else
                    EXPECT_EQ(above == 2 * (round + 1), !after.IsNull()) << where;
            }
            if (alone || first != FirstFrom::Read)
                continue;

            // Answered wholly from memory, or wholly from the database, a transaction is whole as it stands: it waits
            // for no check, and runs only once.
            const Path eve = Path::Parse(players + "eve/seeds");
            Value read;
            north->Begin();
            southCommits({{ana, 2000}, {eve, 2000}});
            untilDone([&] { read = north->Read(ana); }, true);
            EXPECT_EQ(read, 1002);
            EXPECT_EQ(attempts, 1);
            north->Begin();
            southCommits({{ana, 2001}, {eve, 2001}});
            untilDone([&] { read = north->Read(eve); }, true);
            EXPECT_EQ(read, 2001);
            EXPECT_EQ(attempts, 1);
        }
    }
}

// The single values of a transaction reach PostgreSQL together, yet in their turn among its other changes: what
// another server then reads is what the changes made, one after the other.
TEST(PostgresStores, AllTheChangesOfATransactionLandInTheirOrder)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> writer = OpenPostgresStore(postgres.Address(), true);
    const Path player = Path::Parse("QVY_prod/Players/ana");
    writer->Begin();
    writer->Apply({{player / "seeds", 1},
                   {player / "bag", Value::Map{{"fig", 1}}},
                   {player / "bag" / "fig", 2},
                   {player / "bag", Value::Map{{"pear", 3}}},
                   {player / "level", 4},
                   {player / "level" / "stars", 5},
                   {player / "coins", 6},
                   {player / "coins", Value()},
                   {player / "seeds", 7}});
    writer->Commit();
    const std::unique_ptr<Store> reader = OpenPostgresStore(postgres.Address(), true);
    reader->Begin();
    EXPECT_EQ(reader->Read(player),
              (Value::Map{{"bag", Value::Map{{"pear", 3}}}, {"level", Value::Map{{"stars", 5}}}, {"seeds", 7}}));
    reader->Rollback();
}

// Many single values of which none lies below another reach PostgreSQL in one statement: each replaces what was at its
// path, below it or above it, and the last of one path wins.
TEST(PostgresStores, SingleValuesWrittenTogetherReplaceWhatWasAtTheirPlace)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> writer = OpenPostgresStore(postgres.Address(), true);
    const Path player = Path::Parse("QVY_prod/Players/ana");
    writer->Begin();
    writer->Apply({{player, Value::Map{{"seeds", 1}, {"coins", 0}, {"level", 4}, {"bag", Value::Map{{"fig", 1}}}}}});
    writer->Commit();
    writer->Begin();
    writer->Apply({{player / "seeds", 2},
                   {player / "coins", 3},
                   {player / "level" / "stars", 5},
                   {player / "bag", 9},
                   {player / "hat", 1},
                   {player / "scarf", 2},
                   {player / "boots", 3},
                   {player / "gloves", 4},
                   {player / "coins", 4}});
    writer->Commit();
    const std::unique_ptr<Store> reader = OpenPostgresStore(postgres.Address(), true);
    reader->Begin();
    EXPECT_EQ(reader->Read(player), (Value::Map{{"bag", 9},
                                                {"boots", 3},
                                                {"coins", 4},
                                                {"gloves", 4},
                                                {"hat", 1},
                                                {"level", Value::Map{{"stars", 5}}},
                                                {"scarf", 2},
                                                {"seeds", 2}}));
    reader->Rollback();
    // The old value above the new one is gone, not hidden under it: with the new one deleted, nothing is left there.
    writer->Begin();
    writer->Apply({{player / "level" / "stars", Value()}});
    writer->Commit();
    reader->Begin();
    EXPECT_FALSE(reader->Read(player).Has("level"));
    reader->Rollback();
}

// A commit that does not wait for its sync is made durable by the next flush, on a session of its own. Once PostgreSQL
// has restarted, a flush cannot answer for what was committed before: it says so until that is abandoned, and the
// store tells which of its commits survived.
TEST(PostgresStores, AFlushMakesTheCommitsBeforeItDurableAndNotThoseOfAnotherInstance)
{
    test::PostgresProcess postgres;
    // Only a flush syncs the journal, within the time of this test.
    postgres.Execute("ALTER SYSTEM SET wal_writer_delay = '10s'");
    postgres.Execute("SELECT pg_reload_conf()::text");
    const std::unique_ptr<Store> store = OpenPostgresStore(postgres.Address(), true);
    ASSERT_TRUE(store->Flushes());
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    const auto write = [&](int value) {
        store->Begin();
        store->Apply({{seeds, value}});
        store->CommitUnflushed();
        return store->LastCommit();
    };
    const uint64_t first = write(1);
    const std::string written = postgres.Execute("SELECT pg_current_wal_insert_lsn()::text");
    const auto isSynced = [&] {
        return postgres.Execute("SELECT (pg_current_wal_flush_lsn() >= '" + written + "'::pg_lsn)::text") == "true";
    };
    EXPECT_FALSE(isSynced());
    store->Flush();
    EXPECT_TRUE(isSynced());

    const uint64_t second = write(2);
    const uint64_t losses = store->Losses();
    postgres.Crash();
    postgres.Start();
    EXPECT_THROW(store->Flush(), Interrupted);
    EXPECT_THROW(store->Flush(), Interrupted);
    EXPECT_GT(store->Losses(), losses);
    const std::set<uint64_t> kept = store->Kept({first, second, second + 1});
    EXPECT_TRUE(kept.contains(first));
    EXPECT_FALSE(kept.contains(second + 1));
    store->Abandon();

    // A flush whose session ended after that look-up cannot answer for what it found: the database may have gone down
    // again meanwhile, and taken with it what it had not synced.
    // The flushes' sessions are those whose last statement was a commit: the look-up was the store's last.
    EXPECT_EQ(postgres.Execute("SELECT count(pg_terminate_backend(pid))::text FROM pg_stat_activity "
                               "WHERE application_name = 'tovaria-server' AND query = 'COMMIT'"),
              "1");
    const uint64_t lossesBefore = store->Losses();
    for (int attempt = 0; attempt < 3 && store->Losses() == lossesBefore; ++attempt)
        EXPECT_THROW(store->Flush(), Interrupted);
    EXPECT_GT(store->Losses(), lossesBefore);
    EXPECT_EQ(store->Kept({first, second}), kept);
    store->Abandon();
    store->Flush();

    // The next transaction starts afresh, and reads what the database holds.
    EXPECT_TRUE(store->Begin().isIncomplete);
    EXPECT_EQ(store->Read(seeds), kept.contains(second) ? 2 : 1);
    store->Rollback();
}

// A synchronous standby that is down holds up every durable commit until it is back. The flushes and commits that wait
// for it fail once the store has waited as long as it waits for the database; the sessions that they leave waiting are
// ended at once, even should the process end next, or else by the next session of the same kind, and the writes go on
// once the standby is back.
TEST(PostgresStores, WhatADownStandbyHoldsUpFailsInTimeAndTheWritesGoOnOnceItIsBack)
{
    test::PostgresProcess primary;
    test::PostgresProcess standby(test::PostgresProcess::StandbyOf{primary});
    primary.Execute("CREATE DATABASE world");
    std::unique_ptr<Store> store = OpenPostgresStore(primary.Address("world"), true, 2s);
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    const auto write = [&](int value) {
        store->Begin();
        store->Apply({{seeds, value}});
        store->CommitUnflushed();
    };
    const auto commit = [&](int value) {
        store->Begin();
        store->Apply({{seeds, value}});
        store->Commit();
    };
    // Should it hang, the standby comes back, so that the test ends.
    bool isUp = true;
    const auto inTime = [&](std::future<void> done) {
        if (done.wait_for(30s) == std::future_status::ready)
            return done;
        if (!isUp)
            standby.Start();
        isUp = true;
        done.wait();
        ADD_FAILURE() << "It waited for the standby with no limit.";
        return done;
    };
    const auto endsInTime = [&](const std::function<void()>& work) {
        return inTime(std::async(std::launch::async, work));
    };
    const auto expectNotDurable = [](std::future<void> done) {
        try
        {
            done.get();
            ADD_FAILURE() << "What the standby held up succeeded.";
        }
        catch (const Interrupted&)
        {
            ADD_FAILURE() << "What was held up for as long as the store waits still asks to be tried again.";
        }
        catch (const Error& failure)
        {
            EXPECT_THAT(failure.what(), HasSubstr("standby"));
        }
    };
    const auto waiting = [&] {
        return primary.Execute("SELECT count(*)::text FROM pg_stat_activity WHERE application_name = 'tovaria-server' "
                               "AND state = 'active' "
                               "AND pid <> pg_backend_pid()");
    };
    // A session that is ended takes a moment to go.
    const auto waitingOnceEnded = [&] {
        for (int attempt = 0; attempt < 50 && waiting() != "0"; ++attempt)
            std::this_thread::sleep_for(20ms);
        return waiting();
    };
    write(1);
    store->Flush();

    standby.Crash();
    isUp = false;
    write(2);
    expectNotDurable(endsInTime([&] { store->Flush(); }));
    // The next flush, which would otherwise wait for the row that the last one still held, fails in time too.
    write(3);
    expectNotDurable(endsInTime([&] { store->Flush(); }));
    EXPECT_EQ(waitingOnceEnded(), "0");

    // A commit that waits for the standby itself fails in time as well, and its session, which holds the record, ends
    // with it: the next process to write it, as a server that starts again, goes on.
    expectNotDurable(endsInTime([&] { commit(4); }));
    store->Rollback();
    EXPECT_EQ(waitingOnceEnded(), "0");

    // Should it not be ended at once, the next session of the same kind ends it: the main one, and then the flusher's.
    // Once it waits, the database takes no new sessions: the store cannot end it at once.
    const auto leftWaiting = [&](const std::function<void()>& work) {
        std::future<void> done = std::async(std::launch::async, work);
        for (int attempt = 0; attempt < 200 && waiting() != "1"; ++attempt)
            std::this_thread::sleep_for(10ms);
        // That change waits for no standby.
        primary.Execute("SET synchronous_commit = local; ALTER DATABASE world ALLOW_CONNECTIONS false");
        expectNotDurable(inTime(std::move(done)));
        primary.Execute("SET synchronous_commit = local; ALTER DATABASE world ALLOW_CONNECTIONS true");
        EXPECT_EQ(waiting(), "1");
    };
    leftWaiting([&] { commit(4); });
    store->Rollback();
    store->Begin();
    store->Rollback();
    EXPECT_EQ(waitingOnceEnded(), "0");
    leftWaiting([&] { store->Flush(); });
    const std::string left = primary.Execute("SELECT pid::text FROM pg_stat_activity WHERE application_name = "
                                             "'tovaria-server' AND state = 'active' AND pid <> pg_backend_pid()");
    ASSERT_FALSE(left.empty());
    // The next flush ends it as it connects, and then waits for the standby itself.
    std::future<void> next = std::async(std::launch::async, [&] { store->Flush(); });
    const auto leftAndNext = [&] {
        return primary.Execute("SELECT count(*) FILTER (WHERE pid = " + left +
                               ") || ' ' || count(*) FROM pg_stat_activity WHERE application_name = 'tovaria-server' "
                               "AND state = 'active' AND pid <> pg_backend_pid()");
    };
    for (int attempt = 0;
         attempt < 3000 && next.wait_for(10ms) == std::future_status::timeout && leftAndNext() != "0 1"; ++attempt)
    {
    }
    EXPECT_EQ(leftAndNext(), "0 1");
    expectNotDurable(inTime(std::move(next)));
    EXPECT_EQ(waitingOnceEnded(), "0");

    store.reset();
    store = OpenPostgresStore(primary.Address("world"), true, 2s);
    endsInTime([&] { write(5); }).get();

    if (!isUp)
        standby.Start();
    write(6);
    bool isDurable = false;
    for (int attempt = 0; attempt < 100 && !isDurable; ++attempt)
    {
        try
        {
            store->Flush();
            isDurable = true;
        }
        catch (const Error&)
        {
            // Until the standby has caught up, or since a new session cannot answer for what came before it: the
            // scheduler would look that up and go on.
            store->Kept({store->LastCommit()});
            store->Abandon();
            std::this_thread::sleep_for(100ms);
        }
    }
    EXPECT_TRUE(isDurable);
    store->Begin();
    EXPECT_EQ(store->Read(seeds), 6);
    store->Rollback();
}

// The limit on a durable commit is for its sync alone. A record that another server holds for longer is waited for, as
// any transaction waits for it: once it is free, the commit goes through. A server that has long been alone finds the
// world held at its first attempt, and runs again on its record, which it then waits for.
TEST(PostgresStores, ADurableCommitWaitsForARecordHeldForLongerThanItsLimit)
{
    const test::PostgresProcess postgres;
    const std::unique_ptr<Store> north = OpenPostgresStore(postgres.Address(), true, 1s);
    const std::unique_ptr<Store> south = OpenPostgresStore(postgres.Address(), true);
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    for (int write = 0; write < 40; ++write)
    {
        north->Begin();
        north->Apply({{seeds, write}});
        north->Commit();
    }
    south->Begin();
    south->Read(seeds);
    std::future<int> commit =
        std::async(std::launch::async, [&] { return Attempts(*north, [&] { north->Apply({{seeds, 100}}); }); });
    EXPECT_EQ(commit.wait_for(2500ms), std::future_status::timeout);
    south->Rollback();
    EXPECT_EQ(commit.get(), 2);
    south->Begin();
    EXPECT_EQ(south->Read(seeds), 100);
    south->Rollback();
}

// A world whose schema was made before the locks were taken in one query gains that on opening.
TEST(PostgresStores, AWorldMadeBeforeTheLocksWereTakenAtOnceOpensAndWrites)
{
    const test::PostgresProcess postgres;
    const Path seeds = Path::Parse("QVY_prod/Players/ana/seeds");
    {
        const std::unique_ptr<Store> older = OpenPostgresStore(postgres.Address(), true);
    }
    postgres.Execute("DROP FUNCTION tovaria.take_locks_at_once(bigint[], text)");
    const std::unique_ptr<Store> store = OpenPostgresStore(postgres.Address(), true);
    store->Begin();
    store->Apply({{seeds, 7}});
    store->Commit();
    store->Begin();
    EXPECT_EQ(store->Read(seeds), 7);
    store->Rollback();
}

void ExpectEachWriteOnce(const test::CrashReport& report)
{
    EXPECT_GT(report.acknowledged, 0);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.doubled, 0);
    EXPECT_EQ(report.anomalies, 0);
}

TEST(PostgresCrashes, NeitherServersNorTheDatabaseLoseOrDoubleAWrite)
{
    ExpectEachWriteOnce(test::RunCrashesOnPostgres(12));
}

TEST(PostgresFailover, AStandbyTakesOverWithEveryWriteAnsweredOnce)
{
    const test::FailoverReport report = test::RunFailover(300);
    ExpectEachWriteOnce(report);
    EXPECT_EQ(report.unanswered, 0);
}

TEST(PostgresService, ItsSessionIsUsedByItsOwnThreadAloneWhoeverAsksItToRunWhatWaits)
{
    const test::PostgresProcess postgres;
    const TemporaryFolder folder;
    EmbeddedBackend world({.folder = folder.Path(),
                           .database = postgres.Address(),
                           .gameData = test::BackendSettingsFile(),
                           .durable = false});
    constexpr int Writers = 8;
    constexpr int Writes = 200;
    std::atomic<int> done = 0;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < Writers; ++writer)
    {
        writers.emplace_back([&, writer] {
            for (int write = 1; write <= Writes; ++write)
                world.Write("Players/p" + std::to_string(writer) + "/count", write);
            ++done;
        });
    }
    while (done < Writers)
        world.GetService().RunWaiting();
    for (std::thread& writer : writers)
        writer.join();
    for (int writer = 0; writer < Writers; ++writer)
        EXPECT_EQ(world.Read("Players/p" + std::to_string(writer) + "/count"), Writes);
}

// A record held by another fails the statements sent with it, and the session goes on: a statement that it sent for
// the first time among them, whose preparation the failure skipped, still runs when sent again.
TEST(PostgresSession, GoesOnAfterABusyRecordWithTheStatementsThatCameAfterIt)
{
    const test::PostgresProcess postgres;
    postgres::Connection holder(postgres.Address());
    holder.Execute("CREATE TABLE held (x int); INSERT INTO held VALUES (1)");
    holder.Execute("BEGIN");
    holder.Execute("SELECT x FROM held FOR UPDATE");
    postgres::Connection session(postgres.Address());
    session.Send("SELECT x::text FROM held FOR UPDATE NOWAIT");
    constexpr const char* After = "SELECT 'after'::text";
    EXPECT_THROW(session.Query(After), postgres::Busy);
    EXPECT_EQ(session.Query(After).Single(), "after");
}

// A transaction's locks are taken in their order, and one that is to be taken only if free stops them all when it is
// held: none after it is waited for, so that two transactions never wait for each other.
TEST(PostgresSession, TakesItsLocksInOrderAndNoneAfterOneThatIsHeld)
{
    const test::PostgresProcess postgres;
    OpenPostgresStore(postgres.Address(), true);
    postgres::Connection holder(postgres.Address());
    holder.Execute("BEGIN; SELECT pg_advisory_xact_lock(2), pg_advisory_xact_lock(3)");
    postgres::Connection session(postgres.Address());
    // Waiting for the third would end in a timeout rather than in a busy record.
    session.Execute("SET statement_timeout = '2s'");
    session.Execute("BEGIN");
    EXPECT_THROW(session.Execute("SELECT tovaria.take_locks_at_once('{1,2,3}', 'SxX')"), postgres::Busy);
    session.Execute("ROLLBACK");
    session.Execute("BEGIN");
    session.Execute("SELECT tovaria.take_locks_at_once('{1,4,5}', 'SXs')");
    EXPECT_EQ(holder
                  .Execute(R"(SELECT string_agg(objid || ' ' || mode, ', ' ORDER BY objid) FROM pg_locks
                              WHERE locktype = 'advisory' AND pid <> pg_backend_pid())")
                  .Single(),
              "1 ShareLock, 4 ExclusiveLock, 5 ShareLock");
}

TEST(PostgresAddress, ABadOneIsReportedWithoutItsPassword)
{
    const TemporaryFolder folder;
    for (const char* address : {"postgresql://ana:hush@[", "postgresql://ana:hush@127.0.0.1:1/world"})
    {
        test::ServerProcess server(folder.Path(), {"--database", address});
        EXPECT_EQ(server.Wait(), 1);
        EXPECT_THAT(text::ToLower(server.Output()), HasSubstr("postgresql"));
        EXPECT_THAT(server.Output(), testing::Not(HasSubstr("hush")));
    }
}

} // namespace
} // namespace tov::backend
