// The service keeps each account's standing between writes: a write that comes right after the account changes is
// refused as if the standing had been read anew.

#include "backend/common/ServiceOptions.h"
#include "backend/service/Realtime.h"
#include "backend/service/accounts/Account.h"
#include "backend/store/PostgresStore.h"
#include "backend/store/SqliteStore.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "main/TestLog.h"
#include "server/PostgresProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tov::backend
{

using testing::HasSubstr;

namespace
{

constexpr std::string_view Ana = "ana";
constexpr std::string_view Bo = "bo";

// The ways in which an account's change reaches the writes.
enum class Way
{
    // Committed before the write's transaction.
    Before,
    // Made earlier in the write's own transaction.
    SameTransaction,
    // Committed by another process on the same file, as an operator's command is.
    OtherConnection,
};

struct Case
{
    std::string_view name;
    std::function<void(Transaction&)> change;
    std::string_view refusal;
};

// The error that Ana's write of her level is refused with, or nothing.
std::string RefusalOfAnasWrite(Realtime& realtime, Transaction& world, const SessionPtr& session,
                               const std::shared_ptr<const std::string>& token, int64_t id)
{
    try
    {
        realtime.Handle(world, session,
                        {.operation = Operation::Write,
                         .id = id,
                         .token = token,
                         .changes = {{Path::Parse("QVY_prod/Players/ana/level"), Value(id)}}});
        return "";
    }
    catch (const Error& error)
    {
        return error.what();
    }
}

class StandingTest : public testing::Test
{
protected:
    StandingTest()
    {
        InTransaction([&](Transaction& world) {
            _tokens.LoadKey(world);
            MakeAccount(world, Bo);
        });
        _token = std::make_shared<const std::string>(
            _tokens.Issue(TokenUse::Identity, {std::string(Ana), Clock::UnixMillis() + Tokens::IdentityMilliseconds}));
    }

    ~StandingTest() override
    {
        for (const SessionPtr& session : _opened)
            _ledger.listeners.RemoveAll(*session);
    }

    StandingTest(const StandingTest&) = delete;

    // Ana as she starts, an editor.
    static void MakeAccount(Transaction& world, std::string_view uid)
    {
        Account account;
        account.user.id = uid;
        account.user.email = std::string(uid) + "@example.org";
        account.user.editor = uid == Ana;
        account.Save(world);
    }

    void InTransaction(const std::function<void(Transaction&)>& work)
    {
        Transaction world(_ledger);
        work(world);
        world.Commit();
        world.RunEffects();
    }

    SessionPtr NewSession()
    {
        auto session = std::make_shared<Session>();
        session->hello = {"client" + std::to_string(++_sessions), "device"};
        session->deliver = [](const Reply&) {};
        _opened.push_back(session);
        return session;
    }

    // Ana's line, which listens to Bo's record under her editor's right and has written once.
    SessionPtr Open()
    {
        const SessionPtr session = NewSession();
        InTransaction([&](Transaction& world) {
            _realtime.Handle(
                world, session,
                {.operation = Operation::Listen, .id = ++_lastId, .token = _token, .path = Record(Bo), .listener = 1});
            EXPECT_EQ(Refusal(world, session), "");
        });
        return session;
    }

    // The error that Ana's write is refused with, or nothing.
    std::string Refusal(Transaction& world, const SessionPtr& session)
    {
        return RefusalOfAnasWrite(_realtime, world, session, _token, ++_lastId);
    }

    static Path Record(std::string_view uid) { return Path::Parse("QVY_prod/Players/" + std::string(uid)); }

    TemporaryFolder _folder;
    Ledger _ledger{OpenSqliteStore(_folder.Path(), false)};
    Tokens _tokens;
    Faults _faults;
    const std::vector<std::string> _environments{"QVY_prod"};
    const ServiceOptions _options;
    Realtime _realtime{_environments, _tokens, _ledger, _faults, _options};
    std::shared_ptr<const std::string> _token;
    int64_t _lastId = 0;
    int _sessions = 0;
    // Kept until the listeners forget them.
    std::vector<SessionPtr> _opened;
};

} // namespace

TEST_F(StandingTest, AWriteRightAfterItsAccountChangesIsRefused)
{
    const auto account = [](Transaction& world) { return *Account::Find(world, Ana); };
    const std::vector<Case> cases = {
        {"a new generation, as a password reset makes",
         [&](Transaction& world) {
             Account changed = account(world);
             ++changed.generation;
             changed.Save(world);
         },
         "no longer valid"},
        {"the account's deletion", [&](Transaction& world) { account(world).Delete(world); }, "no longer valid"},
        {"a lost editor's right", [](Transaction& world) { SetEditorRight(world, "ana@example.org", false); },
         "rights of this sign-in have changed"},
    };
    for (const Case& change : cases)
    {
        for (const Way way : {Way::Before, Way::SameTransaction, Way::OtherConnection})
        {
            SCOPED_TRACE(std::string(change.name) + ", way " + std::to_string(static_cast<int>(way)));
            InTransaction([](Transaction& world) { MakeAccount(world, Ana); });
            const SessionPtr session = Open();
            if (way == Way::Before)
                InTransaction(change.change);
            if (way == Way::OtherConnection)
            {
                Ledger other{OpenSqliteStore(_folder.Path(), false)};
                Transaction world(other);
                change.change(world);
                world.Commit();
            }
            InTransaction([&](Transaction& world) {
                if (way == Way::SameTransaction)
                    change.change(world);
                EXPECT_THAT(Refusal(world, session), HasSubstr(change.refusal));
            });
        }
    }
}

TEST_F(StandingTest, AChangeThatIsRolledBackLeavesTheWritesAsTheyWere)
{
    InTransaction([](Transaction& world) { MakeAccount(world, Ana); });
    const SessionPtr session = Open();
    {
        Transaction world(_ledger);
        Account ana = *Account::Find(world, Ana);
        ++ana.generation;
        ana.Save(world);
        EXPECT_THAT(Refusal(world, session), HasSubstr("no longer valid"));
    }
    InTransaction([&](Transaction& world) { EXPECT_EQ(Refusal(world, NewSession()), ""); });
}

// Two servers on one PostgreSQL: north serves Ana's session, and south changes her account.
class StandingAcrossServers : public testing::Test
{
protected:
    StandingAcrossServers()
    {
        In(north, [&](Transaction& world) {
            tokens.LoadKey(world);
            Account account;
            account.user.id = "ana";
            account.user.email = "ana@example.org";
            account.Save(world);
        });
        token = std::make_shared<const std::string>(
            tokens.Issue(TokenUse::Identity, {"ana", Clock::UnixMillis() + Tokens::IdentityMilliseconds}));
        session->hello = {"client1", "device"};
        session->deliver = [](const Reply&) {};
        In(north, [&](Transaction& world) { EXPECT_EQ(Write(world), ""); });
        // South commits now and then, as a busy world's other server does.
        In(south, [](Transaction& world) { world.Write({{Path::Parse("QVY_prod/Players/bo/level"), Value(1)}}); });
        In(north, [&](Transaction& world) { EXPECT_EQ(Write(world), ""); });
    }
    ~StandingAcrossServers() override { north.listeners.RemoveAll(*session); }

    static void In(Ledger& ledger, const std::function<void(Transaction&)>& work)
    {
        Transaction world(ledger);
        work(world);
        world.Commit();
        world.RunEffects();
    }
    static void NewGeneration(Transaction& world)
    {
        Account ana = *Account::Find(world, "ana");
        ++ana.generation;
        ana.Save(world);
    }
    std::string Write(Transaction& world) { return RefusalOfAnasWrite(realtime, world, session, token, ++id); }
    enum class When
    {
        // And north reads the journal before its transaction, as it does once nothing waits.
        BeforeNorthReads,
        Before,
        During,
    };
    // South changes Ana's generation before north's transaction begins, or while it runs.
    void ExpectTheWriteRefused(When when);

    const test::PostgresProcess postgres;
    Ledger north{OpenPostgresStore(postgres.Address(), false)};
    Ledger south{OpenPostgresStore(postgres.Address(), false)};
    Tokens tokens;
    Faults faults;
    const std::vector<std::string> environments{"QVY_prod"};
    const ServiceOptions options;
    Realtime realtime{environments, tokens, north, faults, options};
    std::shared_ptr<const std::string> token;
    SessionPtr session = std::make_shared<Session>();
    int64_t id = 0;
};

// North may begin with what it read of the journal along with its last commit, and so find south's change only when it
// commits: either way, it never acknowledges Ana's write, and the batch that runs again refuses it. Once north has read
// the journal since, it refuses the write at once.
void StandingAcrossServers::ExpectTheWriteRefused(When when)
{
    bool committed = false;
    if (when != When::During)
        In(south, NewGeneration);
    if (when == When::BeforeNorthReads)
    {
        north.PassOn(north.store->TakeNews());
        In(north, [&](Transaction& world) { EXPECT_THAT(Write(world), HasSubstr("no longer valid")); });
        return;
    }
    {
        Transaction world(north);
        // Meanwhile south signs Ana out everywhere, and says so to her.
        if (when == When::During)
            In(south, NewGeneration);
        const std::string refusal = Write(world);
        try
        {
            world.Commit();
            committed = refusal.empty();
        }
        catch (const Interrupted&)
        {
            // The record is held by another transaction: the batch runs again.
        }
    }
    EXPECT_FALSE(committed) << "north committed Ana's write after south had changed her generation";
    // The batch runs again, as the scheduler would run it.
    In(north, [&](Transaction& world) { EXPECT_THAT(Write(world), HasSubstr("no longer valid")); });
}

TEST_F(StandingAcrossServers, AChangeCommittedAndReadBeforeTheTransactionRefusesTheWriteAtOnce)
{
    ExpectTheWriteRefused(When::BeforeNorthReads);
}

TEST_F(StandingAcrossServers, AChangeCommittedBeforeTheTransactionRefusesTheWrite)
{
    ExpectTheWriteRefused(When::Before);
}

TEST_F(StandingAcrossServers, AChangeCommittedDuringTheTransactionFailsItsCommit)
{
    ExpectTheWriteRefused(When::During);
}

} // namespace tov::backend
