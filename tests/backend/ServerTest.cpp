// What only the real server, in a process of its own, can show.

#include "backend/World.h"

#include "backend/net/Dialer.h"
#include "server/CrashRun.h"
#include "server/CuttingProxy.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <boost/asio/use_future.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace tov::backend
{

using namespace net;
using testing::HasSubstr;

namespace
{

// A session that sends and reads whatever, and whenever, the test says.
class RawSession
{
public:
    // The socket is made by the dialer on the context's executor, so the fields below must keep
    // their order. The handshake runs to its end here, so a refused connection leaves the
    // constructor as an exception.
    explicit RawSession(const std::string& url) : _dialer(url), _socket(_dialer.NewSocket(_context.get_executor()))
    {
        Run(_dialer.OpenSession(*_socket, {"raw", "device"}));
    }

    // asio::buffer only points at `message`, which is enough because Run does not return before
    // the write has finished.
    void Send(const std::string& message) { Run(_socket->async_write(asio::buffer(message), Await)); }

    // Throws once the server has closed the connection, or when nothing has come within `patience`, after which the
    // session is of no more use.
    Reply Next(std::optional<std::chrono::milliseconds> patience = std::nullopt)
    {
        if (_unread.empty())
        {
            // `_unread` is a view into this buffer, so clearing is allowed only now that the view
            // is used up. One message can hold several replies, a line each, which are handed out
            // one per call.
            _buffer.clear();
            Run(_socket->async_read(_buffer, Await), patience);
            _unread = {static_cast<const char*>(_buffer.data().data()), _buffer.size()};
        }
        return DecodeReply(TakeLine(_unread));
    }

private:
    // Starts the coroutine and turns the context on the calling thread until it has ended, so a
    // session needs no thread of its own. When patience runs out it throws but cancels nothing:
    // the read stays pending on the socket and the buffer, which is why the session cannot be used
    // afterwards.
    template <class T>
    void Run(awaitable<T> work, std::optional<std::chrono::milliseconds> patience = std::nullopt)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience.value_or(std::chrono::milliseconds(0));
        std::future<T> outcome = asio::co_spawn(_context, std::move(work), asio::use_future);
        // A mere poll: blocking on the future here would stop the one thread that runs the
        // context, and the work would not go on.
        while (outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        {
            if (patience && std::chrono::steady_clock::now() >= deadline)
                throw std::runtime_error("Nothing came in time.");
            // An io_context that has run out of work counts as stopped, and run_one would then
            // return at once without running anything.
            _context.restart();
            if (patience)
                _context.run_one_until(deadline);
            else
                _context.run_one();
        }
        outcome.get();
    }

    asio::io_context _context;
    Dialer _dialer;
    std::shared_ptr<WebSocket> _socket;
    beast::flat_buffer _buffer;
    std::string_view _unread;
};

// Keeps the folder and the clients for the whole test, while servers are locals of the test
// bodies. A test can so replace a server on the same folder with its clients still alive.
class ServerTest : public testing::Test
{
protected:
    Player Visitor(const Remote& remote)
    {
        return {*_clients.emplace_back(std::make_unique<Client>(remote, Device{"device"})), ""};
    }

    // Signs up with one fixed address and password. Tests that need the same account on another
    // client, or after a restart, sign a Visitor in with the same pair.
    Player Join(const Remote& remote)
    {
        Player player = Visitor(remote);
        player.uid = Wait(player.GetAuth().SignUp("ana@example.org", "secret1")).id;
        return player;
    }

    template <class T>
    T Wait(Task<T> task)
    {
        return test::Finish(_clients, task);
    }

    // Writes NAME.pem and NAME.key.
    std::string MakeCertificate(const std::string& name, const std::string& subject)
    {
        // Returns the common stem of the two files, to which callers add the ending. The
        // certificate is self-signed, so a client can be given that same file to check the server
        // against. -nodes leaves the key without a passphrase, which nobody would be there to
        // type.
        const std::string stem = _folder.Path() / name;
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=" + name +
            " -addext subjectAltName=" + subject + " -out '" + stem + ".pem' -keyout '" + stem + ".key' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return stem;
    }

    TemporaryFolder _folder;
    test::Clients _clients;
};

} // namespace

TEST_F(ServerTest, CrashesAndCutConnectionsLoseAndDoubleNothing)
{
    const test::CrashReport report = test::RunCrashes(10);
    // The zeros below would prove nothing if no connection had been cut during the run.
    EXPECT_GT(report.cuts, 0);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.doubled, 0);
    EXPECT_EQ(report.anomalies, 0);
}

// The operator stops the server, puts an earlier copy of the world in its place and starts it again.
TEST_F(ServerTest, AClientThatSawALaterWorldIsToldAndCannotPushItBack)
{
    const std::filesystem::path folder = _folder.Path() / "world";
    const std::filesystem::path copy = _folder.Path() / "copy";
    test::CuttingProxy proxy(1 << 30, 1 << 30);
    std::optional<test::ServerProcess> server(folder);
    proxy.ForwardTo(server->Port());
    const Player player = Join({proxy.Url()});
    Wait(player.Own("seeds").Set(10));
    Recorder seeds;
    player.Own("seeds").OnValue(seeds, &Recorder::OnValue);

    // Waits for the server to exit before it touches the files, so that it copies a world at rest.
    // The target is removed first because std::filesystem::copy fails on files that exist.
    // Whichever way the copy goes, the new server runs on `folder`, and the proxy learns its port.
    const auto restartWith = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        server->Wait(SIGTERM);
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        server.emplace(folder);
        proxy.ForwardTo(server->Port());
    };
    // The copy is taken while seeds is 10. The world then goes on to 25, and the second call puts
    // the 10 back under a client that has already seen 25.
    restartWith(folder, copy);
    Wait(player.Own("seeds").Set(25));
    EXPECT_FALSE(player.client.TakeWorldReplaced()) << "a restart alone takes nothing back";
    restartWith(copy, folder);

    // A write made on the strength of the later world would put it back.
    Task<> stale = player.Own("seeds").Set(30);
    EXPECT_THAT([&] { Wait(stale); }, testing::ThrowsMessage<Error>(HasSubstr("restored from an earlier copy")));
    EXPECT_TRUE(player.client.TakeWorldReplaced());
    // Asking takes the notice away: the first call gives true, the second false.
    EXPECT_FALSE(player.client.TakeWorldReplaced());
    EXPECT_EQ(Wait(player.Own("seeds").Get()).GetValue(), 10);
    EXPECT_EQ(seeds.values.back(), 10);
    Wait(player.Own("seeds").Set(11));
    EXPECT_EQ(Wait(player.Own("seeds").Get()).GetValue(), 11);
}

TEST_F(ServerTest, AFullDiskFailsWritesClearlyAndReadsGoOn)
{
    std::optional<test::ServerProcess> server(_folder.Path());
    const Player player = Join({server->Url()});
    // A limit on file size makes the server's writes fail as a full disk would. The 30 values of
    // 100,000 bytes come to 3,000,000 bytes, well past the 1,048,576 allowed, so they cannot all
    // fit.
    server->LimitFileSize(1 << 20);
    std::vector<Task<>> writes;
    std::vector<Task<Snapshot>> reads;
    for (int index = 0; index < 30; ++index)
    {
        writes.push_back(player.Own(std::to_string(index)).Set(std::string(100'000, 'x')));
        reads.push_back(player.Own("absent").Get());
    }
    for (const Task<Snapshot>& read : reads)
        EXPECT_NO_THROW(Wait(read));
    // Taken without a wait: the last read was asked for after the last write and has been answered
    // by now, so the write's outcome is expected to be known.
    EXPECT_THAT([&] { writes.back().Result(); }, testing::ThrowsMessage<Error>(HasSubstr("full or failing disk")));

    server->LimitFileSize(RLIM_INFINITY);
    Wait(player.Own("after").Set(1));
    server.reset();
    const Value record = EmbeddedBackend({.folder = _folder.Path(), .gameData = test::BackendSettingsFile()})
                             .Read("Players/" + player.uid);
    EXPECT_EQ(record["after"], 1);
    for (size_t index = 0; index < writes.size(); ++index)
    {
        // How many writes got through is not fixed. What must hold is that answer and record
        // agree: a write reported as failed left no value, and one reported as done is there.
        writes[index].IgnoreFailure();
        EXPECT_EQ(record.Has(std::to_string(index)), !writes[index].HasFailed()) << index;
    }
}

// While the synchronous standby of its database is down, a player's write fails with a clear error rather than waiting
// for ever, and the server still stops. Once the standby is back, writes go through again.
TEST_F(ServerTest, OnPostgresAWriteThatADownStandbyHoldsUpFailsClearlyAndTheServerStillStops)
{
    test::PostgresProcess primary;
    test::PostgresProcess standby(test::PostgresProcess::StandbyOf{primary});
    const std::vector<std::string> arguments = {"--database", test::PostgresProcess::AddressOfEither(primary, standby),
                                                "--database-seconds", "2"};
    std::optional<test::ServerProcess> server(std::in_place, _folder.Path(), arguments);
    const Player player = Join({server->Url()});
    Wait(player.Own("before").Set(1));

    standby.Crash();
    // A failed write does not mean here that nothing was stored: PostgreSQL writes a commit on the
    // primary before it waits for a synchronous standby. The test therefore makes no claim about
    // the value of `during`.
    EXPECT_THAT([&] { Wait(player.Own("during").Set(2)); },
                testing::ThrowsMessage<Error>(HasSubstr("a synchronous standby may be down")));
    EXPECT_EQ(server->Wait(SIGTERM), 0);

    standby.Start();
    server.emplace(_folder.Path(), arguments);
    Player again = Visitor({server->Url()});
    again.uid = Wait(again.GetAuth().SignIn(Credential::Password("ana@example.org", "secret1"))).id;
    EXPECT_NO_THROW(Wait(again.Own("after").Set(3)));
}

TEST_F(ServerTest, BadMessagesGetAnErrorInTheirTurn)
{
    test::ServerProcess server(_folder.Path());
    RawSession session(server.Url());
    // Each with the id that its refusal names: none where the message has none that can be read.
    const std::string tooDeep = std::string(100, '[') + std::string(100, ']');
    // Rows 9 and 10 carry the same value, nested too deeply but well formed, once after the id and
    // once before it, and the id is found both times. Row 11 never closes its brackets, so its
    // refusal names 0 although the id stands in front.
    const std::pair<std::string, int64_t> bad[] = {
        {"not json", 0},
        {"[]", 0},
        {std::string(1'000'000, '['), 0},
        {R"({"op": "get", "path": "QVY_prod/Data"})", 0},
        {R"({"id": 1, "op": "drop", "path": "QVY_prod/Data"})", 1},
        {R"({"id": 2, "op": "get", "path": 5})", 2},
        {R"({"id": 3, "op": "get", "path": ".system/signingKey"})", 3},
        {R"({"id": 4, "op": "get", "path": "QVY_prod/Data/../Players"})", 4},
        {R"({"id": 5, "op": "get", "path": "QVY_prod/Data", "range": {"orderBy": ""}})", 5},
        {R"({"id": 6, "op": "add", "path": "QVY_prod/Data", "amount": 1e99})", 6},
        {R"({"id": 7, "op": "write", "changes": {"a": {"b/c": 1}}})", 7},
        {R"({"id": 8, "op": "write", "changes": {"a": 1, "/a": 2}})", 8},
        {R"({"id": 9, "op": "write", "changes": {"a": )" + tooDeep + "}}", 9},
        {R"({"op": "write", "changes": {"a": )" + tooDeep + R"(}, "id": 10})", 10},
        {R"({"id": 11, "op": "write", "changes": {"a": )" + std::string(100, '[') + "}}", 0},
    };
    for (const auto& [message, id] : bad)
    {
        // The good request travels in the same message, after a newline. Its answer must come
        // second and carry 99, so a refusal neither swallows the next line nor ends the session.
        session.Send(message + "\n" + R"({"id": 99, "op": "get", "path": "QVY_prod/Data"})");
        const Reply refusal = session.Next();
        EXPECT_EQ(refusal.error.value().Code(), ErrorCode::Invalid) << message.substr(0, 80);
        EXPECT_EQ(refusal.id, id) << message.substr(0, 80);
        EXPECT_EQ(session.Next().id, 99);
    }
    // One byte past the limit ends the session, so this comes after the table. Either call may be
    // the one that throws, depending on when the close arrives.
    EXPECT_ANY_THROW((session.Send(std::string(MaxMessageBytes + 1, ' ')), session.Next()));

    const auto statusLine = [&](const std::string& request) {
        tcp::iostream stream("127.0.0.1", std::to_string(server.Port()));
        std::string line;
        stream << request << std::flush;
        std::getline(stream, line);
        return line;
    };
    EXPECT_THAT(statusLine("nonsense\r\n\r\n"), HasSubstr(" 400 "));
    EXPECT_THAT(statusLine("GET /files/%zz HTTP/1.1\r\n\r\n"), HasSubstr(" 400 "));
    // No body follows: the declared length of 9,999,999,999 bytes must be enough for the refusal.
    EXPECT_THAT(statusLine("POST /auth/signUp HTTP/1.1\r\nContent-Length: 9999999999\r\n\r\n"), HasSubstr(" 413 "));
    EXPECT_THAT(statusLine("GET /ping HTTP/1.1\r\n\r\n"), HasSubstr(" 200 "));

    // The pages that ship with the game, for a browser.
    tcp::iostream page("127.0.0.1", std::to_string(server.Port()));
    // Connection: close makes the server end the stream, and the iterators below read until that
    // end.
    page << "GET /files/pages/terms.fr.html HTTP/1.1\r\nConnection: close\r\n\r\n" << std::flush;
    const std::string reply{std::istreambuf_iterator<char>(page), {}};
    EXPECT_THAT(reply, HasSubstr(" 200 "));
    EXPECT_THAT(reply, HasSubstr("text/html; charset=utf-8"));
    EXPECT_THAT(reply, HasSubstr("Conditions d'utilisation"));
    EXPECT_EQ(server.Wait(SIGTERM), 0);
}

TEST_F(ServerTest, ASlowReaderIsDroppedWhileOthersGoOn)
{
    const test::ServerProcess server(_folder.Path());
    const Player player = Join({server.Url()});
    RawSession slow(server.Url());
    slow.Send(RequestCodec().Encode({.operation = Operation::Listen,
                                     .id = 1,
                                     .token = std::make_shared<const std::string>(Wait(player.GetAuth().IdToken())),
                                     .path = Path::Parse(player.Own().FullPath()),
                                     .listener = 1}));
    EXPECT_FALSE(slow.Next().error);

    constexpr int Writes = 160;
    // The 160 values of 250,000 bytes make 40,000,000 bytes while `slow` reads nothing. They
    // alternate between a and b so that each write changes the value. Waiting for each one shows
    // that the writer is not held up.
    for (int write = 0; write < Writes; ++write)
        Wait(player.Own("big").Set(std::string(250'000, static_cast<char>('a' + write % 2))));
    int heard = 0;
    // Replies already on their way may still be read, but the loop must break off with an
    // exception before it has heard all 160.
    EXPECT_ANY_THROW(for (; heard < Writes; ++heard) slow.Next());
}

TEST_F(ServerTest, IdleSocketsFromOneAddressKeepNobodyOut)
{
    const test::ServerProcess server(_folder.Path(), {"--connections-per-address", "3", "--unsigned-seconds", "1"});
    const auto ping = [&] {
        tcp::iostream stream("127.0.0.1", std::to_string(server.Port()));
        stream << "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n" << std::flush;
        std::string line;
        std::getline(stream, line);
        return line;
    };
    std::vector<std::unique_ptr<tcp::iostream>> idle;
    for (int socket = 0; socket < 3; ++socket)
        idle.push_back(std::make_unique<tcp::iostream>("127.0.0.1", std::to_string(server.Port())));
    // The three silent sockets use up the limit of 3, so a fourth connection is closed without a
    // status line.
    EXPECT_EQ(ping(), "");
    idle.pop_back();
    // The server notices the close a moment later.
    std::string answer;
    for (int attempt = 0; attempt < 100 && answer.empty(); ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        answer = ping();
    }
    EXPECT_THAT(answer, HasSubstr(" 200 "));

    // A session that never signs in is closed, and one that signs in stays.
    idle.clear();
    // Until the server notices the closes, a new socket from this address may still be refused.
    std::unique_ptr<RawSession> unsigned_;
    for (int attempt = 0; attempt < 100 && !unsigned_; ++attempt)
    {
        try
        {
            unsigned_ = std::make_unique<RawSession>(server.Url());
        }
        catch (const std::exception&)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ASSERT_TRUE(unsigned_);
    EXPECT_ANY_THROW(unsigned_->Next());
    const Player player = Join({server.Url()});
    EXPECT_EQ(Wait(player.Own("count").Add(1)), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(Wait(player.Own("count").Add(1)), 2);
}

namespace
{

// The first line of the answer to `request`, sent from the loopback address `from`; empty after 5 s of silence.
std::string StatusLine(uint16_t port, const char* from, const std::string& request)
{
    // Plain system calls, because the request has to leave from a chosen loopback address. The
    // source port stays 0, so the system picks a free one. A bind, connect or send that fails also
    // gives the empty string.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    const timeval patience{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    std::string line;
    // MSG_NOSIGNAL turns a connection that the server has already closed into a failed send, where
    // SIGPIPE could end the whole test process.
    if (bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof(source)) == 0 &&
        connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0 &&
        send(socket, request.data(), request.size(), MSG_NOSIGNAL) == std::ssize(request))
    {
        for (char c = 0; recv(socket, &c, 1, 0) == 1 && c != '\r';)
            line += c;
    }
    ::close(socket);
    return line;
}

} // namespace

TEST_F(ServerTest, ConnectionsThatNeverSignedInMakeRoomWhenTheServerIsShortOfFiles)
{
    const test::ServerProcess server(_folder.Path());
    const Player player = Join({server.Url()});
    const auto token = std::make_shared<const std::string>(Wait(player.GetAuth().IdToken()));
    RawSession signedIn(server.Url());
    auto read = [&, id = 0]() mutable {
        signedIn.Send(
            RequestCodec().Encode({.id = ++id, .token = token, .path = Path::Parse(player.Own().FullPath())}));
        return signedIn.Next();
    };
    // Has to come before the crowd of sockets: carrying the token, this read is what signs the
    // session in.
    EXPECT_FALSE(read().error);

    // Idle sockets from several addresses, each far below its limit, and more of them than the server has files for.
    server.LimitOpenFiles(300);
    asio::io_context context;
    std::vector<tcp::socket> idle;
    // 400 sockets against 300 files, spread over eight source addresses by index % 8, which makes
    // 50 from each. They stay open in `idle` and send nothing.
    for (int index = 0; index < 400; ++index)
    {
        tcp::socket& socket = idle.emplace_back(context);
        socket.open(tcp::v4());
        socket.bind({asio::ip::make_address("127.0.1." + std::to_string(1 + index % 8)), 0});
        socket.connect({asio::ip::make_address("127.0.0.1"), server.Port()});
    }
    EXPECT_THAT(StatusLine(server.Port(), "127.0.0.2", "GET /ping HTTP/1.1\r\n\r\n"), HasSubstr(" 200 "));
    EXPECT_THAT(StatusLine(server.Port(), "127.0.0.2", "POST /auth/anonymous HTTP/1.1\r\nContent-Length: 0\r\n\r\n"),
                HasSubstr(" 200 "));
    // The session that had signed in was kept.
    EXPECT_FALSE(read().error);
}

// However many connections one account opens, it keeps only a few: each further one ends the oldest, which is told why.
TEST_F(ServerTest, OneAccountHoldsOnlyAFewConnections)
{
    const test::ServerProcess server(_folder.Path(), {"--sessions-per-account", "3"});
    const Player player = Join({server.Url()});
    const auto token = std::make_shared<const std::string>(Wait(player.GetAuth().IdToken()));
    const auto read = [&](RawSession& session, int64_t id) {
        session.Send(RequestCodec().Encode({.id = id, .token = token, .path = Path::Parse(player.Own().FullPath())}));
        return session.Next();
    };
    std::vector<std::unique_ptr<RawSession>> sessions;
    // With a limit of 3, opening five sessions ends 0 and 1 and keeps 2, 3 and 4. The read is part
    // of opening: it carries the token that ties the session to the account.
    for (int opened = 0; opened < 5; ++opened)
    {
        sessions.push_back(std::make_unique<RawSession>(server.Url()));
        EXPECT_FALSE(read(*sessions.back(), 1).error);
    }
    // What an older one hears next, even when it asks again.
    const auto told = [&](RawSession& session) -> std::string {
        // The server may have closed the connection already. A failing send is ignored, since the
        // reason can still be waiting to be read.
        try
        {
            session.Send(
                RequestCodec().Encode({.id = 2, .token = token, .path = Path::Parse(player.Own().FullPath())}));
        }
        catch (const std::exception&)
        {
        }
        try
        {
            const Reply reply = session.Next();
            return reply.error ? reply.error->what() : "an answer";
        }
        catch (const std::exception&)
        {
            return "a close";
        }
    };
    for (size_t oldest = 0; oldest < 2; ++oldest)
    {
        ASSERT_THAT(told(*sessions[oldest]), HasSubstr("too many connections"));
        EXPECT_ANY_THROW(sessions[oldest]->Next());
    }
    for (size_t kept = 2; kept < sessions.size(); ++kept)
        EXPECT_FALSE(read(*sessions[kept], 2).error);
}

// A limit so large that its bytes pass 64 bits would come out as none, or as a tiny one.
TEST_F(ServerTest, ALimitBeyondWhatCanBeHeldIsRefusedAtStart)
{
    for (const char* option : {"--feedback-kib", "--record-kib"})
    {
        // In bytes, the first is 2^53 * 1024 = 2^63, one more than a signed 64-bit number holds,
        // and the second is 2^54 * 1024 = 2^64, which would wrap round to 0. The accepted
        // 1073741824 below is 2^30 KiB, so 2^40 bytes, which fits.
        for (const char* kib : {"9007199254740992", "18014398509481984", "-1"})
        {
            const test::ServerProcess server(_folder.Path(), {option, kib});
            // The constructor stands outside the check: a server that refused to start is noticed
            // when its port is asked for.
            EXPECT_ANY_THROW(server.Port()) << option << " " << kib;
        }
    }
    const test::ServerProcess server(_folder.Path(), {"--feedback-kib", "256", "--record-kib", "1073741824"});
    EXPECT_NO_THROW(server.Port());
}

TEST_F(ServerTest, TlsNeedsATrustedCertificateForTheRightHost)
{
    const std::string right = MakeCertificate("right", "IP:127.0.0.1");
    const std::string wrong = MakeCertificate("wrong", "DNS:example.org");
    const test::ServerProcess server(_folder.Path() / "a", {"--certificate", right + ".pem", "--key", right + ".key"});
    const test::ServerProcess impostor(_folder.Path() / "b",
                                       {"--certificate", wrong + ".pem", "--key", wrong + ".key"});

    const Player player = Join({server.Url(), right + ".pem"});
    EXPECT_EQ(Wait(player.Own("count").Add(2)), 2);
    // The client is given no certificate, then one that the server does not show, and then the
    // very one shown, which names another host. Ping does not throw for these; the reason stands
    // in the body.
    for (const Remote& remote :
         {Remote{server.Url()}, Remote{server.Url(), wrong + ".pem"}, Remote{impostor.Url(), wrong + ".pem"}})
        EXPECT_THAT(Wait(Visitor(remote).client.Ping()).body, HasSubstr("certificate verify failed"));
    EXPECT_FALSE(Wait(Visitor({"http://127.0.0.1:" + std::to_string(server.Port())}).client.Ping()).Reached());
    EXPECT_THROW(Visitor({"ftp://127.0.0.1"}), Error);
}

TEST_F(ServerTest, TheOperatorGrantsAndRevokesTheEditorRightWhileItRuns)
{
    const test::ServerProcess server(_folder.Path());
    const Player player = Join({server.Url()});
    // Runs the server's program a second time on the folder of the running one and gives its exit
    // status: 1 for an address without an account, 0 when the change is made.
    const auto command = [&](const char* name, const char* email) {
        return test::ServerProcess(_folder.Path(), {name, email}).Wait();
    };
    EXPECT_EQ(command("grant-editor", "nobody@example.org"), 1);
    EXPECT_THROW(Wait(player.At("Players/other").Get()), Error);

    EXPECT_EQ(command("grant-editor", "ana@example.org"), 0);
    // The right works on the sign-in made before it was granted; the new sign-in comes after this
    // read.
    EXPECT_NO_THROW(Wait(player.At("Players/other").Get()));
    EXPECT_TRUE(Wait(player.GetAuth().SignIn(Credential::Password("ana@example.org", "secret1"))).editor);

    // The editor listens to every player, and another player to its own record, each on a line of its own.
    Player other = Visitor({server.Url()});
    other.uid = Wait(other.GetAuth().SignInAnonymously()).id;
    const auto listen = [&](RawSession& session, const Player& as, const std::string& path) {
        session.Send(RequestCodec().Encode({.operation = Operation::Listen,
                                            .id = 1,
                                            .token = std::make_shared<const std::string>(Wait(as.GetAuth().IdToken())),
                                            .path = Path::Parse(path),
                                            .listener = 1}));
        return session.Next(std::chrono::seconds(5));
    };
    // The next notice, past answers and other listeners' values.
    const auto heard = [](RawSession& session) {
        for (;;)
        {
            const Reply reply = session.Next(std::chrono::seconds(5));
            if (reply.error || !reply.notices.empty())
                return reply;
        }
    };
    RawSession editor(server.Url());
    RawSession own(server.Url());
    EXPECT_FALSE(listen(editor, player, "QVY_prod/Players").error);
    EXPECT_FALSE(listen(own, other, other.Own("level").FullPath()).error);
    Wait(other.Own("level").Set(1));
    // Paths in notices are relative to what is listened to, so the editor, listening to all
    // players, sees uid/level.
    EXPECT_EQ(heard(editor).notices.at(0).change.path, Path::Parse(other.uid + "/level"));
    EXPECT_EQ(heard(own).notices.at(0).change.value, 1);

    // From another process, which the server hears of only through the world's file: before anything else reaches the
    // editor's listener, it is ended and told why.
    EXPECT_EQ(command("revoke-editor", "ana@example.org"), 0);
    Reply ended = editor.Next(std::chrono::seconds(5));
    // Changes to single players that were committed before may still be on their way; what the server would tell a
    // listener that has missed commits is the whole of what it listens to.
    while (!ended.error &&
           std::ranges::all_of(ended.notices, [](const auto& notice) { return !notice.change.path.IsRoot(); }))
        ended = editor.Next(std::chrono::seconds(5));
    // The loop also ends, without an error, on a notice for the root path. That would mean that
    // the listener was sent the whole of the players again instead of being ended, and the test
    // fails here.
    ASSERT_TRUE(ended.error);
    EXPECT_THAT(ended.error->what(), HasSubstr("rights of this sign-in have changed"));
    EXPECT_ANY_THROW(editor.Next(std::chrono::seconds(5)));
    EXPECT_THROW(Wait(player.At("Players/other").Get()), Error);
    RawSession again(server.Url());
    EXPECT_EQ(listen(again, player, "QVY_prod/Players").error.value().Code(), ErrorCode::Denied);

    // The player's own listener goes on.
    Wait(other.Own("level").Set(2));
    Reply next = heard(own);
    // The first notice may still carry the earlier 1, so one such notice is passed over before the
    // 2 is expected.
    if (!next.error && next.notices.at(0).change.value == 1)
        next = heard(own);
    ASSERT_FALSE(next.error);
    EXPECT_EQ(next.notices.at(0).change.value, 2);
}

} // namespace tov::backend
