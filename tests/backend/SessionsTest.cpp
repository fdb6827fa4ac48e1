// Sessions that listen, checked again when the right that they listen under ends.

#include "backend/World.h"

#include "backend/service/Service.h"
#include "backend/service/accounts/Account.h"
#include "core/Clock.h"

namespace tov::backend
{

using testing::HasSubstr;

namespace
{

struct SignIn
{
    std::string uid;
    std::shared_ptr<const std::string> token;
};

// One session of its own, which listens where it is told.
class Line
{
public:
    explicit Line(std::unique_ptr<Transport> transport)
        : _transport(std::move(transport)), _arrivals(*_transport),
          _session(_arrivals.Next<arrival::Connected>().session)
    {
    }

    void Listen(const SignIn& as, const std::string& record) { Ask(Operation::Listen, as, record); }
    void Read(const SignIn& as, const std::string& record) { Ask(Operation::Get, as, record); }

    Reply Next() { return _arrivals.Next<arrival::Replied>().reply; }

    std::string NextError()
    {
        const Reply reply = Next();
        return reply.error ? reply.error->what() : "no error but " + reply.value.ToJson();
    }

private:
    void Ask(Operation operation, const SignIn& as, const std::string& record)
    {
        ++_lastId;
        _transport->Send(_session, {.operation = operation,
                                    .id = _lastId,
                                    .token = as.token,
                                    .path = Path::Parse("QVY_prod/Players/" + record),
                                    .listener = operation == Operation::Listen ? _lastId : 0});
        const Reply answer = Next();
        ASSERT_FALSE(answer.error) << answer.error->what();
    }

    std::unique_ptr<Transport> _transport;
    Arrivals _arrivals;
    int64_t _session;
    int64_t _lastId = 0;
};

} // namespace

class SessionsTest : public World
{
protected:
    SessionsTest()
    {
        _options.signUpsPerMinute = 0;
        Restart();
    }

    SignIn SignUp()
    {
        const Value answer = Json(Fetch({true, "/auth/anonymous"}).body);
        return {answer["user"]["id"].Text(), std::make_shared<const std::string>(answer["idToken"].Text())};
    }

    Line Open(const std::string& client) { return Line(OpenTransport({client, "device"})); }
};

INSTANTIATE_TEST_SUITE_P(, SessionsTest, testing::Values(Reach::Embedded, Reach::Network, Reach::Postgres), NameOf);

TEST_P(SessionsTest, EverySessionThatListensEndsOnceItsTokenHasExpired)
{
    // More than the service checks at once, so that the round takes several steps.
    constexpr int Sessions = 40;
    std::vector<Line> lines;
    for (int index = 0; index < Sessions; ++index)
    {
        const SignIn player = SignUp();
        lines.push_back(Open("client" + std::to_string(index)));
        lines.back().Listen(player, player.uid);
    }
    Clock::Advance(2 * 3600);
    // The next piece of work brings the round of checks along.
    Operator().Read("Data/none");
    for (Line& line : lines)
        EXPECT_THAT(line.NextError(), HasSubstr("expired"));
}

TEST_P(SessionsTest, AChangedAccountEndsTheSessionsSignedInAsItAndNoOthers)
{
    const SignIn ana = SignUp();
    const SignIn bo = SignUp();
    Line own = Open("own");
    own.Listen(ana, ana.uid);
    // It was Bo's, and then Ana signed in on it (had it listened as Bo, the switch itself would have ended it).
    Line switched = Open("switched");
    switched.Read(bo, bo.uid);
    switched.Listen(ana, ana.uid);
    Line other = Open("other");
    other.Listen(bo, bo.uid);

    Operator().GetService().Operate([&](Transaction& world) {
        Account account = *Account::Find(world, ana.uid);
        ++account.generation;
        account.Save(world);
    });
    EXPECT_THAT(own.NextError(), HasSubstr("no longer valid"));
    EXPECT_THAT(switched.NextError(), HasSubstr("no longer valid"));
    Operator().Write("Players/" + bo.uid + "/level", 2);
    const Reply heard = other.Next();
    ASSERT_FALSE(heard.error) << heard.error->what();
    EXPECT_EQ(heard.notices.at(0).change.value, 2);
}

} // namespace tov::backend
