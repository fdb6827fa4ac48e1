#include "game/arena/contestants/Arena_CharacterBox.h"
#include "game/island/avatar/Character.h"
#include "game/player/PlayerManager.h"
#include "game/services/CloudDatabase.h"
#include "play/arena/ArenaPlaythrough.h"
#include "play/arena/HoneyPlayer.h"
#include "server/LaggingProxy.h"
#include "server/PostgresProcess.h"
#include "server/ServerProcess.h"

#include <fcntl.h>
#include <list>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tov
{
namespace
{
// Two players in two processes, on one real server. Both run the same test: Robin's process starts the server and
// Juno's. A socket between them keeps their frames in step.
class Online : public ArenaPlaythrough
{
protected:
    static constexpr const char* LineVariable = "TOVARIA_TEST_LINE";

    static bool IsRobin() { return !std::getenv(LineVariable); }

    // Leaves both on the matchmaking screen of one room.
    void Meet()
    {
        IsRobin() ? HostServer() : JoinServer();
        if (_latency)
        {
            _proxy.emplace(*_latency);
            _proxy->ForwardTo(PortOf(_options.server.url));
            _options.server.url = _proxy->Url();
            Engine::Get().FrameBegan.Add(*this, [this] { PaceToRealTime(); });
        }
        Launch();
        WaitForIsland();
        Engine::Get().FrameBegan.Add(*this, [this] { KeepInStep(); });
        EnterArena("abeilles", VezivuvGameMode::Multi);
        WaitUntil([this] { return TextOf("OpponentCard/Name") == (IsRobin() ? "Juno" : "Robin"); }, "they meet");
        ASSERT_TRUE(Arena_MatchMaker::Instance()->OnlineGame());
    }

    void TearDown() override
    {
        Quit();
        close(_line);
        int status = 0;
        if (_juno > 0 && (waitpid(_juno, &status, 0) < 0 || status != 0))
            ADD_FAILURE() << "Juno's side of the test failed";
    }

    static Character& OpponentCharacter()
    {
        return *World::Get().FindObject("OpponentBox")->Require<Arena_CharacterBox>().CharacterInstance();
    }

    static int Tickets() { return PlayerManager::Instance()->Tickets(); }

    void PlayAWholeMatch();

    // With it, each player gets a server of their own.
    std::optional<test::PostgresProcess> _postgres;
    // With it, every message between a player and their server takes that long on its way, and the games run in real
    // time, so that the servers' answers come as late to the game as they would to a player.
    std::optional<std::chrono::milliseconds> _latency;

private:
    // The two are made one after the other in the server's folder, before it starts.
    void MakePlayer(Value::Map record)
    {
        PreparePlayer(Regular(std::move(record)));
        _options.embedded.reset();
    }

    void HostServer()
    {
        MakePlayer({{"avatarIndex", 1}});
        StartJuno();
        Send(_backendOptions.folder.string());
        Send(_backendOptions.database);
        Receive();
        _options.server.url = StartServer();
        Send(_postgres ? StartServer() : _options.server.url);
    }

    std::string StartServer()
    {
        const std::vector<std::string> arguments = {"--database", _backendOptions.database};
        const auto& server = _servers.emplace_back(_backendOptions.folder, arguments, _backendOptions.gameData);
        EXPECT_NE(server.Url(), "") << server.Output();
        return server.Url();
    }

    void JoinServer()
    {
        _line = std::atoi(std::getenv(LineVariable));
        _backendOptions.folder = Receive();
        _backendOptions.database = Receive();
        _backendOptions.seed = 2;
        MakePlayer({{"name", "Juno"}, {"avatarIndex", 3}, {"avatar/hatIndex", 2}, {"stars/count", 1}});
        Send({});
        _options.server.url = Receive();
    }

    void StartJuno()
    {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
        _line = ends[0];
        fcntl(_line, F_SETFD, FD_CLOEXEC);
        const auto& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
        setenv(LineVariable, std::to_string(ends[1]).c_str(), 1);
        _juno = fork();
        if (_juno == 0)
        {
            execl("/proc/self/exe", "juno", filter.c_str(), nullptr);
            _exit(1);
        }
        unsetenv(LineVariable);
        close(ends[1]);
    }

    void Send(const std::string& message) const { send(_line, message.c_str(), message.size() + 1, MSG_NOSIGNAL); }

    // Empty at once when the other side has finished.
    std::string Receive() const
    {
        std::array<char, 4096> message{};
        recv(_line, message.data(), message.size() - 1, 0);
        return message.data();
    }

    // A frame of one side begins only once the other side's writes of the frame before have reached it: each side's
    // writes are answered, so they are in the world, and then a read comes back through this side's own server, which
    // passes on what it has heard of the world before it answers. Without it, play runs ahead of a lagging server.
    void KeepInStep() const
    {
        if (_latency)
        {
            Send({});
            Receive();
            return;
        }
        AnswerAll();
        Send({});
        Receive();
        std::ignore =
            Backend().GetDatabase().At(fmt::format("{}/Data/Versioning", CloudDatabase::EnvironmentDBPath)).Get();
        AnswerAll();
    }

    static void AnswerAll()
    {
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (backend::Client& client = Backend(); !client.IsIdle(); client.Pump())
        {
            if (std::chrono::steady_clock::now() > patience)
                return ADD_FAILURE() << "The backend has not answered for 20 seconds";
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    static uint16_t PortOf(const std::string& url)
    {
        return static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    }

    // Lets no frame begin before its time has come.
    void PaceToRealTime()
    {
        if (!_paceStart)
            _paceStart = {std::chrono::steady_clock::now(), Time::Now()};
        const auto gameTime = std::chrono::duration<double>(Time::Now() - _paceStart->second);
        std::this_thread::sleep_until(_paceStart->first +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(gameTime));
    }

    int _line = -1;
    pid_t _juno = 0;
    std::optional<test::LaggingProxy> _proxy;
    std::optional<std::pair<std::chrono::steady_clock::time_point, double>> _paceStart;
    std::list<test::ServerProcess> _servers;
};

void Online::PlayAWholeMatch()
{
    Meet();
    if (_latency)
    {
        // On the clock of the wall: a busy machine runs the frames late, and the game's time then falls behind.
        const auto sent = std::chrono::steady_clock::now();
        Await(Backend().Ping());
        EXPECT_GE(std::chrono::steady_clock::now() - sent, 2 * *_latency);
    }
    Wait(1);
    if (IsRobin())
    {
        EXPECT_TRUE(OpponentCharacter()._hatObjects.at(2)->IsActive());
        Screenshot("arena/online-ready");
    }

    const int ticketsBefore = Tickets();
    BeginMatch();
    EXPECT_EQ(Tickets(), IsRobin() ? ticketsBefore - 1 : 0);

    int duels = 0;
    EnergyOffenseManager::Instance()->OnGameStarted.Add(*this, [&duels] { ++duels; });
    _duelTapsPerSecond = IsRobin() ? 6 : 2;
    const auto hasSomeHoney = [] { return Score() >= 70; };
    PlayUntil(hasSomeHoney, HoneyPlayer(*this));
    const float scoreBefore = Score();
    PlayUntil([&] { return duels == 1 && !MiniGame::GameInPause(); }, [] {});
    EXPECT_EQ(Score(), scoreBefore + (IsRobin() ? 50 : -50));
    EXPECT_NEAR(Match().CurrentTimer(), 35, 3);

    PlayUntilEnd(IsRobin() ? std::function<void()>(HoneyPlayer(*this)) : [] {});
    EXPECT_EQ(WaitForOutcome(), IsRobin() ? EndGameOutcome::WIN : EndGameOutcome::LOSE);
    EXPECT_GE(std::abs(Score() - Match().OpponentScore()), 200);
    Wait(2);
}

TEST_F(Online, TwoPlayersShareARoomADuelAndOppositeOutcomes)
{
    PlayAWholeMatch();
}

TEST_F(Online, SoDoTwoPlayersOnTwoServersWithOnePostgres)
{
    if (IsRobin())
        _backendOptions.database = _postgres.emplace().Address();
    PlayAWholeMatch();
}

TEST_F(Online, ADuelOverASlowNetworkEndsAsItShould)
{
    _latency = std::chrono::milliseconds(200);
    PlayAWholeMatch();
}

TEST_F(Online, QuittingDuringTheCountdownGivesTheOtherTheWin)
{
    Meet();
    Tap("Matchmaking/Ready");
    WaitFor("Effects/Countdown");
    if (IsRobin())
    {
        EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
        Wait(5);
        EXPECT_FALSE(Match().GameStarted());
        EXPECT_FALSE(IsShown("Effects/Countdown"));
        return;
    }
    Tap("Matchmaking/Quit");
    Tap("ConfirmQuit/Leave");
    WaitForIsland();
}

TEST_F(Online, WhoeverIsNotReadyInTwentySecondsLosesAndBothAreToldWhy)
{
    if (!IsRobin())
        _options.platform.language = "fr";
    Meet();
    if (IsRobin())
    {
        Tap("Matchmaking/Ready");
        Wait(6);
        Screenshot("arena/online-waiting");
    }
    EXPECT_EQ(WaitForOutcome(25), IsRobin() ? EndGameOutcome::WIN : EndGameOutcome::LOSE);
    EXPECT_EQ(VezivuvManager::Instance()->LastGameData().at("gameId"), Value("abeilles"));
    EXPECT_GT(Await(Arena_MatchMaker::Instance()->DBGameRef().Child("gameEnded").Get()).GetValue().AsInt(), 0);
    if (IsRobin())
    {
        WaitFor("SeedGain/Collect");
        EXPECT_EQ(TextOf("SeedGain/Message"), "Your opponent wasn't ready in time, so the win is yours!");
    }
    else
    {
        WaitFor("Failure/Close");
        EXPECT_EQ(TextOf("Failure/Content"),
                  "Le duel n'a pas commencé : tu n'as pas touché le bouton vert dans les 20 secondes.");
    }
    Wait(1.5);
    Screenshot(IsRobin() ? "arena/online-opponent-not-ready" : "arena/online-not-ready-fr");
}
} // namespace
} // namespace tov
