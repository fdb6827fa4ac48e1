#include "play/game/Kills.h"

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "play/game/Monkey.h"

#include <csignal>
#include <poll.h>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tov::test
{
namespace
{
constexpr std::string_view Causes[] = {"reforestation", "abeilles", "dechets", "animaux"};

// What the player taps by preference: the ways to screens that spend or earn, and the taps that do.
const std::vector<std::string> Favourites = {"ImpactPanel/Give",
                                             "GiftButton",
                                             "GiftCodes/Code=WELCOME",
                                             "GiftCodes/Code=EARLYBIRD",
                                             "GiftCodes/Redeem",
                                             "GiftCodes/Dialog/Open",
                                             "OrbsButton",
                                             "Commune/Pay",
                                             "Rare/Pay",
                                             "OrbScene/Orb",
                                             "MissionsButton",
                                             "DailyTab",
                                             "AchievementsTab",
                                             "Claim",
                                             "LevelUpPage/Continue",
                                             "ChestPage/Continue",
                                             "ZonePanel/Buy",
                                             "Counters/Tickets",
                                             "starsOffer/Watch",
                                             "seedsOffer/Watch",
                                             "Shop/Thanks/Continue"};
// Those of them that spend or earn.
const std::set<std::string, std::less<>> Spending = {"ImpactPanel/Give",
                                                     "GiftCodes/Redeem",
                                                     "GiftCodes/Dialog/Open",
                                                     "Commune/Pay",
                                                     "Rare/Pay",
                                                     "OrbScene/Orb",
                                                     "Claim",
                                                     "LevelUpPage/Continue",
                                                     "ChestPage/Continue",
                                                     "ZonePanel/Buy",
                                                     "starsOffer/Watch",
                                                     "seedsOffer/Watch",
                                                     "Shop/Thanks/Continue"};

// On the island a frame takes at least this long, a third of a real one, so that the backend's thread, which commits
// at the disk's pace, keeps up with the stepped clock about as it does with a real one, and a kill a moment after a tap
// falls in the middle of what the tap started.
constexpr auto FrameFloor = std::chrono::milliseconds(11);

void Send(int out, const std::string& line)
{
    const std::string whole = line + "\n";
    for (size_t written = 0; written < whole.size();)
    {
        const ssize_t count = write(out, whole.data() + written, whole.size() - written);
        if (count <= 0)
            _exit(3);
        written += static_cast<size_t>(count);
    }
}

bool IsOnIsland()
{
    return World::Get().SceneName() == scenes::Island && IslandBuilder_SceneManager::Instance() &&
           IslandBuilder_SceneManager::Instance()->IsInitialized() && !App_Loading::IsLoading() &&
           PlayerManager::Instance() && Impacts_Manager::Instance() && Impacts_Manager::Instance()->IsInitDone();
}

// What the game shows of the player: the profile, the buildings as they stand, and the world's counters and codes.
Value::Map Shown(backend::EmbeddedBackend& world)
{
    const PlayerManager& player = *PlayerManager::Instance();
    const PlayerManager::DonationsStruct& given = player.Donations;
    Value::Map state{{"seeds", player.Seeds()},
                     {"tickets", player.Tickets()},
                     {"xp", PlayerLevels().XP()},
                     {"level", PlayerLevels().Level()},
                     {"donations", Value::Map{{"reforestation", given.Reforestation},
                                              {"abeilles", given.Abeilles},
                                              {"dechets", given.Dechets},
                                              {"animaux", given.Animaux}}}};
    int items = 0;
    for (const PlayerCollectablePtr& item : player.PlayerCollectables)
        items += item->CollectedCount;
    state["items"] = items;
    state["orbs"] = OrbsPopupManager::Instance() ? OrbsPopupManager::Instance()->OrbsCount() : 0;
    Value::Map buildings;
    for (const Ref<Impact>& impact : Impacts_Manager::Instance()->Impacts())
        buildings[impact->DynTile->BDDKey] = impact->CurrentLevel;
    state["buildings"] = std::move(buildings);

    Value::Map community;
    for (const std::string_view cause : Causes)
        community[std::string(cause)] = world.Read(fmt::format("Communauté/{}/seeds", cause)).AsInt();
    state["community"] = std::move(community);
    // The rewards of the codes that this player has redeemed.
    int codes = 0, codeSeeds = 0, codeTickets = 0;
    const Value giftCodes = world.Read("Communauté/GiftCodes");
    for (const auto& [name, code] : giftCodes.Children())
        if (code["RedeemedPlayers"].Has(PlayerManager::playerKeyId()))
        {
            ++codes;
            codeSeeds += code["Rewards"]["seeds"].AsInt();
            codeTickets += code["Rewards"]["tickets"].AsInt();
        }
    state["codes"] = codes;
    state["code_seeds"] = codeSeeds;
    state["code_tickets"] = codeTickets;
    return state;
}

// Nothing is under way: no write unanswered, no gift flying, no reward page waiting, nothing kept or owed.
bool IsSettled(backend::EmbeddedBackend& world)
{
    const std::string id = PlayerManager::playerKeyId();
    return IsOnIsland() && Backend().IsIdle() && !Impacts_Manager::Instance()->IsBusy() &&
           (!RewardScreenManager::Instance() || !RewardScreenManager::Instance()->IsBusyOrIsRewardQueued()) &&
           wallet::Ledger::Kept(id).Size() == 0 && world.Read("Players/" + id + "/owed").IsNull();
}

// The game in this process, until it is killed: "settled STATE" and "shown STATE" whenever they change, "tap PATH"
// after a favourite is tapped, and "error LINE".
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, std::uint64_t seed, const std::string& after,
                                  int out)
{
    try
    {
        std::string lastSettled, lastShown;
        bool hasSettled = false;
        auto lastFrame = std::chrono::steady_clock::now();
        Monkey* playing = nullptr;
        Monkey monkey({.seed = seed,
                       .inputs = std::numeric_limits<int>::max(),
                       .calm = true,
                       .frameDone =
                           [&] {
                               if (!playing || !IsOnIsland())
                                   return;
                               std::this_thread::sleep_until(lastFrame + FrameFloor);
                               lastFrame = std::chrono::steady_clock::now();
                               const std::string shown = Value(Shown(playing->Server())).ToJson();
                               if (shown != lastShown)
                                   Send(out, "shown " + (lastShown = shown));
                               if (shown != lastSettled && IsSettled(playing->Server()))
                               {
                                   Send(out, "settled " + (lastSettled = shown));
                                   hasSettled = true;
                               }
                           },
                       .folder = folder,
                       .favourites = after.empty() ? Favourites : std::vector{after},
                       .favouriteTapped = [&](const std::string& path) { Send(out, "tap " + path); },
                       .holdOn = [&] { return !hasSettled; }});
        playing = &monkey;
        log::Redirect([out](log::Level level, std::string_view line) {
            if (level == log::Level::Error)
                Send(out, "error " + text::Replace(std::string(line.substr(0, 200)), "\n", " "));
        });
        monkey.Run();
    }
    catch (const std::exception& failure)
    {
        Send(out, fmt::format("error {}", failure.what()));
    }
    catch (...)
    {
        Send(out, "error the game stopped with an unknown failure");
    }
    _exit(0);
}

// A started game, as its parent hears it.
class Child
{
public:
    // With `after`, the player favours that control alone.
    Child(const std::filesystem::path& folder, std::uint64_t seed, const std::string& after)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("No pipe for the game");
        _pid = fork();
        if (_pid < 0)
            throw std::runtime_error("The game could not be started");
        if (_pid == 0)
        {
            // A game left behind by a benchmark that was stopped would play on for ever.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ends[0]);
            PlayUntilKilled(folder, seed, after, ends[1]);
        }
        close(ends[1]);
        _in = ends[0];
    }
    Child(const Child&) = delete;
    ~Child()
    {
        Kill();
        close(_in);
    }

    void Kill()
    {
        if (_pid > 0)
        {
            kill(_pid, SIGKILL);
            waitpid(_pid, &_status, 0);
            _pid = 0;
        }
    }

    // How it ended, in words.
    std::string Ending()
    {
        Kill();
        if (WIFSIGNALED(_status))
            return fmt::format("signal {}", WTERMSIG(_status));
        return fmt::format("exit {}", WEXITSTATUS(_status));
    }

    // The next line within that time, if any; after the end, none at once.
    std::optional<std::string> NextLine(double seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true)
        {
            if (const size_t end = _buffer.find('\n'); end != std::string::npos)
            {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            if (_ended)
                return std::nullopt;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd waiting{.fd = _in, .events = POLLIN};
            if (poll(&waiting, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0)
            {
                if (left.count() <= 0)
                    return std::nullopt;
                continue;
            }
            char chunk[65536];
            const ssize_t count = read(_in, chunk, sizeof chunk);
            if (count <= 0)
                _ended = true;
            else
                _buffer.append(chunk, static_cast<size_t>(count));
        }
    }

    bool HasEnded() const { return _ended && _buffer.find('\n') == std::string::npos; }

private:
    pid_t _pid = 0;
    int _status = 0;
    int _in = -1;
    std::string _buffer;
    bool _ended = false;
};

// Counts what a start found against what had been shown before the kill.
class Judge
{
public:
    explicit Judge(KillFigures& figures) : _figures(figures) {}

    // `settled` is the last state shown with nothing under way, `shown` the last shown at all, `found` what the next
    // start settled on.
    void Compare(const Value& settled, const Value& shown, const Value& found)
    {
        int given = 0, wasGiven = 0;
        for (const std::string_view cause : Causes)
        {
            const std::string name(cause);
            Lose("donations to " + name, settled["donations"][name], found["donations"][name]);
            Double("donations to " + name, settled["donations"][name], shown["donations"][name],
                   found["donations"][name]);
            given += found["donations"][name].AsInt();
            wasGiven += settled["donations"][name].AsInt();
            // The community's counter grows by what this player gives, and by nothing else.
            const int owed = found["donations"][name].AsInt() - settled["donations"][name].AsInt();
            const int added = found["community"][name].AsInt() - settled["community"][name].AsInt();
            if (added < owed)
                Count(_figures.lost, owed - added, "lost",
                      fmt::format("community's {}: {} of {} added", name, added, owed));
            if (added > owed)
                Count(_figures.doubled, added - owed, "doubled",
                      fmt::format("community's {}: {} added for {}", name, added, owed));
        }
        for (const auto& [key, level] : settled["buildings"].Children())
            if (found["buildings"].Has(key))
                Lose("the level of building " + key, level, found["buildings"][key]);
        for (const char* gain : {"xp", "level", "codes", "items"})
        {
            Lose(gain, settled[gain], found[gain]);
            Double(gain, settled[gain], shown[gain], found[gain]);
        }
        for (const char* held : {"seeds", "tickets", "orbs"})
            Double(held, settled[held], shown[held], found[held]);
        // An orb that went brought something.
        const auto rose = [&](const char* what) { return found[what].AsInt() > settled[what].AsInt(); };
        if (found["orbs"].AsInt() < settled["orbs"].AsInt() && !rose("items") && !rose("seeds") && !rose("tickets"))
            Count(_figures.lost, settled["orbs"].AsInt() - found["orbs"].AsInt(), "lost", "orbs opened for nothing");

        // Seeds only go to causes: what a player holds and has given never falls, and a code adds its own.
        const int had =
            settled["seeds"].AsInt() + wasGiven + (found["code_seeds"].AsInt() - settled["code_seeds"].AsInt());
        const int has = found["seeds"].AsInt() + given;
        if (has < had)
            Count(_figures.lost, had - has, "lost", fmt::format("{} seeds paid for nothing", had - has));
        const int codeTickets = found["code_tickets"].AsInt() - settled["code_tickets"].AsInt();
        if (codeTickets > 0 && found["tickets"].AsInt() < settled["tickets"].AsInt() + codeTickets)
            Count(_figures.lost, settled["tickets"].AsInt() + codeTickets - found["tickets"].AsInt(), "lost",
                  "the tickets of a redeemed code");
    }

    void Fault(const std::string& what)
    {
        if (_figures.faults.size() < 30)
            _figures.faults.push_back(fmt::format("after kill {}: {}", _figures.kills, what));
    }

private:
    void Lose(const std::string& what, const Value& before, const Value& after)
    {
        if (after.AsInt() < before.AsInt())
            Count(_figures.lost, before.AsInt() - after.AsInt(), "lost",
                  fmt::format("{}: shown {}, found {}", what, before.AsInt(), after.AsInt()));
    }

    void Double(const std::string& what, const Value& settled, const Value& shown, const Value& after)
    {
        const int most = std::max(settled.AsInt(), shown.AsInt());
        if (after.AsInt() > most)
            Count(_figures.doubled, after.AsInt() - most, "doubled",
                  fmt::format("{}: shown at most {}, found {}", what, most, after.AsInt()));
    }

    void Count(int& figure, int amount, std::string_view kind, const std::string& what)
    {
        figure += amount;
        Fault(fmt::format("{} {}", kind, what));
    }

    KillFigures& _figures;
};

struct Heard
{
    std::optional<Value> settled;
    std::optional<Value> shown;
    int taps = 0;
};

// Takes in one line of the game's; true for a tap that spends or earns.
bool Hear(const std::string& line, Heard& heard, KillFigures& figures, Judge& judge, const std::string& after)
{
    if (std::getenv("TOVARIA_KILLS_TRACE"))
        fmt::print(stderr, "{:.2f} {}\n",
                   std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(), line);
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "settled")
        heard.settled = heard.shown = Value::Parse(rest);
    else if (kind == "shown")
        heard.shown = Value::Parse(rest);
    else if (kind == "error")
    {
        ++figures.errorLines;
        judge.Fault("error line: " + rest);
    }
    else if (kind == "tap" && Spending.contains(rest))
    {
        ++figures.spendingTaps;
        if (after.empty() || rest == after)
            ++heard.taps;
        return true;
    }
    return false;
}
} // namespace

KillFigures KillRepeatedly(KillOptions options)
{
    KillFigures figures;
    Judge judge(figures);
    Random random(options.seed);
    const TemporaryFolder folder;
    std::optional<Value> settled, shown;
    for (int start = 0; start <= options.kills; ++start)
    {
        Child game(folder.Path(), options.seed * 1000 + static_cast<std::uint64_t>(start), options.after);
        Heard heard;
        // A start settles once what it owes is paid and its pages are closed.
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
             !heard.settled && !game.HasEnded() && std::chrono::steady_clock::now() < deadline;)
            if (const std::optional<std::string> line = game.NextLine(1))
                Hear(*line, heard, figures, judge, options.after);
        if (!heard.settled)
        {
            ++figures.stuck;
            judge.Fault(game.HasEnded() ? "a start ended by itself: " + game.Ending()
                                        : "a start did not settle on the island");
            continue;
        }
        if (settled)
            judge.Compare(*settled, *shown, *heard.settled);
        settled = heard.settled;
        shown = heard.shown;
        if (start == options.kills)
            break;

        // Most kills come right after a tap that spends or earns, the others at any moment.
        const bool afterATap = !options.after.empty() || random.Chance(0.7f);
        const double delay = afterATap ? random.Range(0.1f, 1.2f) : random.Range(0.2f, 8.f);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (afterATap && heard.taps == 0 && !game.HasEnded() && std::chrono::steady_clock::now() < give_up)
            if (const std::optional<std::string> line = game.NextLine(0.5))
                Hear(*line, heard, figures, judge, options.after);
        for (const auto moment = std::chrono::steady_clock::now() + std::chrono::duration<double>(delay);
             !game.HasEnded() && std::chrono::steady_clock::now() < moment;)
            if (const std::optional<std::string> line = game.NextLine(0.05))
                Hear(*line, heard, figures, judge, options.after);
        game.Kill();
        if (std::getenv("TOVARIA_KILLS_TRACE"))
            fmt::print(stderr, "kill {}\n", figures.kills + 1);
        // What it said before it died.
        while (!game.HasEnded())
            if (const std::optional<std::string> line = game.NextLine(1))
                Hear(*line, heard, figures, judge, options.after);
        ++figures.kills;
        settled = heard.settled;
        shown = heard.shown;
    }
    return figures;
}
} // namespace tov::test
