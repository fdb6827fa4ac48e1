#include "play/game/Kills.h"

#include "backend/common/Protocol.h"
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
#include "game/services/CloudDatabase.h"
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
    // Those whose gift has not been opened yet, which wait in the player's record.
    int owedSeeds = 0, owedTickets = 0;
    const Value giftsOwed = world.Read("Players/" + PlayerManager::playerKeyId() + "/giftsOwed");
    for (const auto& [code, owed] : giftsOwed.Children())
    {
        owedSeeds += owed["rewards"]["seeds"].AsInt();
        owedTickets += owed["rewards"]["tickets"].AsInt();
    }
    state["owed_seeds"] = owedSeeds;
    state["owed_tickets"] = owedTickets;
    return state;
}

// The most that a write that the game is handing to the backend can make the next start find, by the names of Shown:
// totals for what it holds, and how many it adds for what it counts. The game shows a write's effect only after it has
// handed it over, so a kill in between leaves the parent this to go by.
Value::Map Writing(const backend::Request& request)
{
    const std::string uid = PlayerManager::playerKeyId();
    if (!request.Writes() || uid.empty())
        return {};
    const backend::Path environment = backend::Path::Parse(CloudDatabase::EnvironmentDBPath);
    const backend::Path player = environment / "Players" / uid;
    // What the change puts at `at`, if it reaches there.
    const auto written = [](const backend::Change& change, const backend::Path& at) -> std::optional<Value> {
        if (!change.path.Contains(at))
            return std::nullopt;
        return backend::Find(change.value, at.Below(change.path));
    };
    Value::Map most;
    const auto total = [&](const backend::Change& change, const char* path, const std::string& name) {
        if (const std::optional<Value> value = written(change, player / backend::Path::Parse(path));
            value && !value->IsNull())
            most[name] = std::max(most[name].AsInt(), value->AsInt());
    };
    for (const backend::Change& change : request.changes)
    {
        total(change, "seeds/count", "seeds");
        total(change, "stars/count", "tickets");
        total(change, "progression", "xp");
        total(change, "level", "level");
        for (const std::string_view cause : Causes)
            total(change, ("donations/" + std::string(cause)).c_str(), "donations/" + std::string(cause));
        const backend::Path orbs = player / "inventory" / "orbes";
        if (orbs.Contains(change.path) && change.path != orbs && !change.value.IsNull())
            most["orbs"] = most["orbs"].AsInt() + 1;
        if ((player / "inventory" / "collectables").Overlaps(change.path))
            most["items"] = true;
        if ((environment / "Communauté" / "GiftCodes").Contains(change.path) && change.path.Key() == uid)
            most["codes"] = most["codes"].AsInt() + 1;
    }
    return most;
}

// Nothing is under way: no write unanswered, no gift flying, no reward page waiting, nothing kept or owed.
bool IsSettled(backend::EmbeddedBackend& world)
{
    const std::string id = PlayerManager::playerKeyId();
    return IsOnIsland() && Backend().IsIdle() && !Impacts_Manager::Instance()->IsBusy() &&
           (!RewardScreenManager::Instance() || !RewardScreenManager::Instance()->IsBusyOrIsRewardQueued()) &&
           wallet::Ledger::Kept(id).Size() == 0 && world.Read("Players/" + id + "/owed").IsNull();
}

// The game in this process, until it is killed: "settled STATE" and "shown STATE" whenever they change, "writing MOST"
// as a write is handed to the backend, "tap PATH" after a favourite is tapped, and "error LINE".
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
                               const std::string shown = Value(Shown(playing->Server())).ToJson();
                               if (shown != lastShown)
                                   Send(out, "shown " + (lastShown = shown));
                               if (shown != lastSettled && IsSettled(playing->Server()))
                               {
                                   Send(out, "settled " + (lastSettled = shown));
                                   hasSettled = true;
                               }
                               std::this_thread::sleep_until(lastFrame + FrameFloor);
                               lastFrame = std::chrono::steady_clock::now();
                           },
                       .folder = folder,
                       .favourites = after.empty() ? Favourites : std::vector{after},
                       .favouriteTapped = [&](const std::string& path) { Send(out, "tap " + path); },
                       .holdOn = [&] { return !hasSettled; }});
        playing = &monkey;
        monkey.Server().OnSubmit([out](const backend::Request& request) {
            if (const Value::Map most = Writing(request); !most.empty())
                Send(out, "writing " + Value(most).ToJson());
        });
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

    // `settled` is the last state shown with nothing under way, `shown` the last shown at all, `writing` the most that
    // the writes handed to the backend after it could store (see Writing), `found` what the next start settled on.
    void Compare(const Value& settled, const Value& shown, const Value& writing, const Value& found)
    {
        int given = 0, wasGiven = 0;
        for (const std::string_view cause : Causes)
        {
            const std::string name(cause);
            Lose("donations to " + name, settled["donations"][name], found["donations"][name]);
            Double("donations to " + name, settled["donations"][name], shown["donations"][name],
                   found["donations"][name], writing["donations/" + name]);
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
            Double(gain, settled[gain], shown[gain], found[gain], writing[gain], std::string_view(gain) == "codes");
        }
        // A reward that is owed is held as well, only not yet in hand.
        for (const auto& [held, owed] : {std::pair{"seeds", "owed_seeds"}, {"tickets", "owed_tickets"}})
            Double(held, Value(settled[held].AsInt() + settled[owed].AsInt()),
                   Value(shown[held].AsInt() + shown[owed].AsInt()), Value(found[held].AsInt() + found[owed].AsInt()),
                   writing[held], false, found[owed].AsInt());
        Double("orbs", settled["orbs"], shown["orbs"], found["orbs"], writing["orbs"], true);
        // An orb that went brought something.
        const auto rose = [&](const char* what) { return found[what].AsInt() > settled[what].AsInt(); };
        if (found["orbs"].AsInt() < settled["orbs"].AsInt() && !rose("items") && !rose("seeds") && !rose("tickets"))
            Count(_figures.lost, settled["orbs"].AsInt() - found["orbs"].AsInt(), "lost", "orbs opened for nothing");

        // Seeds only go to causes: what a player holds, is owed and has given never falls, and a code adds its own.
        const int had = settled["seeds"].AsInt() + settled["owed_seeds"].AsInt() + wasGiven +
                        (found["code_seeds"].AsInt() - settled["code_seeds"].AsInt());
        const int has = found["seeds"].AsInt() + found["owed_seeds"].AsInt() + given;
        if (has < had)
            Count(_figures.lost, had - has, "lost", fmt::format("{} seeds paid for nothing", had - has));
        const int codeTickets = found["code_tickets"].AsInt() - settled["code_tickets"].AsInt();
        const int hadTickets = settled["tickets"].AsInt() + settled["owed_tickets"].AsInt() + codeTickets;
        const int hasTickets = found["tickets"].AsInt() + found["owed_tickets"].AsInt();
        if (codeTickets > 0 && hasTickets < hadTickets)
            Count(_figures.lost, hadTickets - hasTickets, "lost", "the tickets of a redeemed code");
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

    // `written` is what the writes under way may have made of it (see Writing): a total, or a number added when it
    // `counts`, or true for any amount. `besides` comes on top of a written total.
    void Double(const std::string& what, const Value& settled, const Value& shown, const Value& after,
                const Value& written, bool counts = false, int besides = 0)
    {
        if (written.IsBool())
            return;
        int most = std::max(settled.AsInt(), shown.AsInt());
        if (counts)
            most += written.AsInt();
        else if (!written.IsNull())
            most = std::max(most, written.AsInt() + besides);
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
    // Since `shown`.
    Value::Map writing;
    int taps = 0;
};

void Merge(Value::Map& writing, const Value& most)
{
    for (const auto& [name, amount] : most.Children())
    {
        Value& held = writing[name];
        if (amount.IsBool() || held.IsBool())
            held = true;
        else
            held = name == "orbs" || name == "codes" ? held.AsInt() + amount.AsInt()
                                                     : std::max(held.AsInt(), amount.AsInt());
    }
}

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
    {
        heard.settled = heard.shown = Value::Parse(rest);
        heard.writing.clear();
    }
    else if (kind == "shown")
    {
        heard.shown = Value::Parse(rest);
        heard.writing.clear();
    }
    else if (kind == "writing")
        Merge(heard.writing, Value::Parse(rest));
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
    Value writing = Value::Map{};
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
            judge.Compare(*settled, *shown, writing, *heard.settled);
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
        writing = heard.writing;
    }
    return figures;
}
} // namespace tov::test
