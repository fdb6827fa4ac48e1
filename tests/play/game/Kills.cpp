#include "play/game/Kills.h"

#include "backend/common/Protocol.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/arena/minigame/MiniGame.h"
#include "game/hub/VezivuvManager.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/impacts/orbs/OrbsPopupManager.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/CloudDatabase.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "game/volunteers/centers/VolunteersCenterCreator.h"
#include "game/volunteers/tasks/VolunteersTaskData.h"
#include "play/arena/HoneyPlayer.h"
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

// What the player taps by preference: the ways to screens that spend or earn, and the taps that do. From the island
// they lead into the honey game's solo and its result cards, and to the bees' volunteer center and its tasks.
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
                                             "Shop/Thanks/Continue",
                                             "MainUI/BottomCenter/Play",
                                             "vezivuv_select_game_abeilles/Solo",
                                             "SeedGain/Collect",
                                             "Failure/Retry",
                                             "Failure/Close",
                                             "Scoring/Next",
                                             "Hub/Close",
                                             "ge_her_abe_volunteers_center/Tap",
                                             "abe_task_001/Start",
                                             "abe_task_002/Start",
                                             "abe_task_001/Skip",
                                             "abe_task_002/Skip",
                                             "VolunteerPopUp/SkipByAd",
                                             "LevelUp/Accept",
                                             "VolunteersPanel/Close"};
// Those of them that spend or earn. A match's card earns as it closes, and a retry spends a ticket.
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
                                                     "Shop/Thanks/Continue",
                                                     "vezivuv_select_game_abeilles/Solo",
                                                     "SeedGain/Collect",
                                                     "Failure/Retry",
                                                     "Failure/Close",
                                                     "abe_task_001/Start",
                                                     "abe_task_002/Start"};

// The bees' volunteer center, standing where the island's first view shows it, with its volunteers.
const Value::Map Record = {
    {"maps/1694624409999", Value::Map{{"IdCollectable", "ge_her_abe_volunteers_center"}, {"data", "-1$-21$0$0$0000"}}},
    {"Lumo_Volunteers/Centers/center_abeilles",
     Value::Map{{"level", 1},
                {"xp", 0},
                {"isNew", false},
                {"volunteersInCenter", Value::Map{{"volunteerInCenter_001", "abe_volunteer_001"},
                                                  {"volunteerInCenter_002", "abe_volunteer_002"},
                                                  {"volunteerInCenter_003", "abe_volunteer_003"}}}}}};

// Out of a match a frame takes at least this long, a third of a real one, so that the backend's thread, which commits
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

bool IsInMatch()
{
    return Arena_Progression::Exists() && Arena_Progression::Instance()->GameStarted() &&
           !Arena_Progression::Instance()->GameEnded();
}

// Whether the player's profile is loaded, wherever the game is. A game that starts over within its run holds the
// profile only in part until its start is done, and shows none of it meanwhile.
bool HasPlayer()
{
    return AppManager::Instance() && AppManager::Instance()->InitDone() && PlayerManager::Exists() &&
           !PlayerManager::playerKeyId().empty() && PlayerLevels().Level() > 0;
}

// Whether the island's orb keeper holds the player's orbs: one that the island has just made has them once the backend
// has answered its listener, which it has when nothing is waiting for the backend.
bool KeeperHasItsOrbs()
{
    static LifeId heard;
    const Ref<OrbsPopupManager> keeper = OrbsPopupManager::Instance();
    if (!keeper)
        return false;
    if (keeper.Life() != heard && Backend().IsIdle())
        heard = keeper.Life();
    return keeper.Life() == heard;
}

// The volunteer centers' levels and xp, and the claims of their tasks that are paid: those crossed out, and one whose
// seeds are paid while the rest of it is still to come.
void AddVolunteers(Value::Map& state)
{
    if (!LumoVolunteersManager::Exists() || !LumoVolunteersManager::Instance()->IsStarted() ||
        !LumoVolunteersManager::Instance()->CenterCreator())
        return;
    Value::Map centers;
    int claims = 0;
    for (const VolunteersCenterData* center : LumoVolunteersManager::Instance()->CenterCreator()->VolunteerCenterList())
    {
        centers[center->ID()] = Value::Map{{"level", center->Level()}, {"xp", center->Xp()}};
        for (const auto& task : center->VolunteersTasksList())
            claims += task->Iteration + (task->Claim() == VolunteersTaskData::ClaimStep::SeedsPaid ? 1 : 0);
    }
    state["centers"] = std::move(centers);
    state["claims"] = claims;
}

// What the game shows of the player: the profile, the buildings as they stand when it is on the island, what matches
// have earned that the hub has still to credit, the volunteer centers, and the world's counters and codes.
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
    if (IsOnIsland())
    {
        // The orbs are counted by the island's keeper: off the island the game shows none, and holds them all the same.
        if (KeeperHasItsOrbs())
            state["orbs"] = OrbsPopupManager::Instance()->OrbsCount();
        Value::Map buildings;
        for (const Ref<Impact>& impact : Impacts_Manager::Instance()->Impacts())
            buildings[impact->DynTile->BDDKey] = impact->CurrentLevel;
        state["buildings"] = std::move(buildings);
    }
    // What the last matches' cards showed as won.
    const VezivuvManager::Rewards unclaimed =
        VezivuvManager::Exists() ? VezivuvManager::Instance()->UnclaimedRewards() : VezivuvManager::Rewards{};
    const auto earned = [&](VezivuvRewardType type) {
        const auto amount = unclaimed.find(type);
        return amount == unclaimed.end() ? 0 : amount->second;
    };
    state["match_seeds"] = earned(VezivuvRewardType::Seeds);
    state["match_tickets"] = earned(VezivuvRewardType::Tickets);
    AddVolunteers(state);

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
    // And the least total that it leaves, for what it spends.
    const auto least = [&](const backend::Change& change, const char* path, const std::string& name) {
        if (const std::optional<Value> value = written(change, player / backend::Path::Parse(path));
            value && !value->IsNull())
            most[name] = most.contains(name) ? std::min(most[name].AsInt(), value->AsInt()) : value->AsInt();
    };
    for (const backend::Change& change : request.changes)
    {
        total(change, "seeds/count", "seeds");
        total(change, "stars/count", "tickets");
        least(change, "seeds/count", "seeds_least");
        least(change, "stars/count", "tickets_least");
        for (const char* center : {"center_abeilles", "center_animaux", "center_dechets", "center_reforestation"})
            for (const char* figure : {"xp", "level"})
                total(change, fmt::format("Lumo_Volunteers/Centers/{}/{}", center, figure).c_str(),
                      fmt::format("centers/{}/{}", center, figure));
        total(change, "progression", "xp");
        total(change, "level", "level");
        for (const std::string_view cause : Causes)
            total(change, ("donations/" + std::string(cause)).c_str(), "donations/" + std::string(cause));
        const backend::Path orbs = player / "inventory" / "orbes";
        if (orbs.Contains(change.path) && change.path != orbs && !change.value.IsNull())
            most["orbs"] = most["orbs"].AsInt() + 1;
        if (orbs.Contains(change.path) && change.path != orbs && change.value.IsNull())
            most["orbs_opened"] = most["orbs_opened"].AsInt() + 1;
        if ((player / "inventory" / "collectables").Overlaps(change.path))
            most["items"] = true;
        // What matches have earned and the hub has still to credit, which a credit crosses out.
        const std::string owed = VezivuvManager::OwedByThisDevice();
        for (const auto& [path, name] :
             {std::pair{owed + "/seeds", "match_seeds"}, std::pair{owed + "/tickets", "match_tickets"}})
            if (const backend::Path at = player / backend::Path::Parse(path); change.path.Contains(at))
            {
                const int amount = backend::Find(change.value, at.Below(change.path)).AsInt();
                most[name] = most.contains(name) ? std::max(most[name].AsInt(), amount) : amount;
            }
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

// Plays the honey game's matches: each one, by a seeded draw, through as an attentive person does, or with a miss at
// once, which loses it. It leaves the result cards, and every other screen, to the monkey.
class MatchPlayer
{
public:
    MatchPlayer(Stage& stage, std::uint64_t seed) : _stage(stage), _random(seed) {}

    // True when it has played a turn.
    bool operator()()
    {
        const bool isRunning = Arena_Progression::Exists() && VezivuvManager::Exists() &&
                               VezivuvManager::Instance()->GameId() == "abeilles" &&
                               Arena_Progression::Instance()->GameStarted() &&
                               !Arena_Progression::Instance()->GameEnded();
        if (!isRunning)
        {
            _isPlaying = false;
            return BringCardIntoView();
        }
        if (!std::exchange(_isPlaying, true))
            _wins = _random.Chance(0.6f);
        // The question whether to leave, which a tap on the way out may have raised before the match began, is the
        // monkey's to answer, as the result cards are.
        if (_stage.IsShown("ConfirmQuit"))
            return false;
        if (_stage.IsShown("GoalCard/Start"))
            _stage.Tap("GoalCard/Start");
        else if (MiniGame::GameInPause())
            _stage.Step();
        else if (_wins)
        {
            HoneyPlayer player(_stage);
            player();
            _stage.Step();
        }
        else if (const bee::MiniGame_BeeCell* empty = HoneyPlayer::FindCell(bee::BeeCellType::EMPTY))
            _stage.TapAt(Stage::PointOf(empty->GetObject()));
        else
            _stage.Step();
        return true;
    }

private:
    // In the hub, turns the wheel a notch towards the honey game's card until it shows whole, as a player looking for
    // it would; true when it turned.
    bool BringCardIntoView()
    {
        const VezivuvSelectGamePopUp* hub =
            VezivuvManager::Exists() ? VezivuvManager::Instance()->VezivuvSelectGamePopUp().Get() : nullptr;
        Object* card = hub && hub->IsDisplayedAndFullyOpened() ? _stage.Find("vezivuv_select_game_abeilles") : nullptr;
        if (!card)
        {
            _notches = 0;
            return false;
        }
        const Box2 view = hub->_scrollRect->GetRect().ScreenBox();
        const Box2 box = Rect::Of(*card).ScreenBox();
        // Someone who cannot find it soon looks no further while the hub stays open.
        if ((box.min.y >= view.min.y && box.max.y <= view.max.y) || ++_notches > 12)
            return false;
        _stage.Scroll((view.min + view.max) / 2.f, box.Center().y < view.Center().y ? -1.f : 1.f);
        return true;
    }

    Stage& _stage;
    Random _random;
    bool _isPlaying = false;
    bool _wins = false;
    int _notches = 0;
};

// The game in this process, until it is killed: "settled STATE", "answered STATE" and "shown STATE" whenever they
// change, "writing MOST" as a write is handed to the backend, "tap PATH" after a favourite is tapped, and "error LINE"
// for a logged error or a fault that the monkey found, such as a failure that made it start the game anew.
// Once it has settled, a state is shown wherever the game is, and answered when no write is unanswered.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, std::uint64_t seed,
                                  const std::vector<std::string>& favourites, int out)
{
    try
    {
        std::string lastSettled, lastAnswered, lastShown;
        bool hasSettled = false;
        auto lastFrame = std::chrono::steady_clock::now();
        Monkey* playing = nullptr;
        std::optional<MatchPlayer> matches;
        Monkey monkey({.seed = seed,
                       .inputs = std::numeric_limits<int>::max(),
                       .calm = true,
                       .tickets = 40,
                       .record = Record,
                       .frameDone =
                           [&] {
                               if (!playing || !(IsOnIsland() || (hasSettled && HasPlayer())))
                                   return;
                               const std::string shown = Value(Shown(playing->Server())).ToJson();
                               if (shown != lastShown)
                                   Send(out, "shown " + (lastShown = shown));
                               if (shown != lastSettled && IsSettled(playing->Server()))
                               {
                                   Send(out, "settled " + (lastSettled = lastAnswered = shown));
                                   hasSettled = true;
                               }
                               else if (hasSettled && shown != lastAnswered && Backend().IsIdle())
                                   Send(out, "answered " + (lastAnswered = shown));
                               // A match runs at the stepped clock's pace, so that it ends in good time.
                               if (!IsInMatch())
                                   std::this_thread::sleep_until(lastFrame + FrameFloor);
                               lastFrame = std::chrono::steady_clock::now();
                           },
                       .folder = folder,
                       .favourites = favourites.empty() ? Favourites : favourites,
                       .favouriteTapped = [&](const std::string& path) { Send(out, "tap " + path); },
                       .holdOn = [&] { return !hasSettled; },
                       .turn = [&] { return matches && (*matches)(); },
                       .avoid = {"SignOut", "DeleteAccount", "NewGame"},
                       // What the monkey finds wrong fails the run, and so does a game that it starts anew, since
                       // what such a start keeps is not judged; until the run ends, the new start is held on to until
                       // it has settled, as after a kill.
                       .faulted =
                           [out](const std::string& kind, const std::string& detail) {
                               Send(out, fmt::format("error {}: {}", kind, text::Replace(detail, "\n", " ")));
                           },
                       .startedAgain =
                           [&] {
                               Send(out, "error the game started anew within its run");
                               hasSettled = false;
                               lastSettled.clear();
                           }});
        playing = &monkey;
        matches.emplace(monkey, seed * 7919 + 1);
        monkey.Server().OnSubmit([out](const backend::Request& request) {
            if (const Value::Map most = Writing(request); !most.empty())
                Send(out, "writing " + Value(most).ToJson());
        });
        // A traced run also hears the game's other lines, which say what it did on its own (a kept change landing,
        // a reward that stays owed).
        const bool traced = std::getenv("TOVARIA_KILLS_TRACE") != nullptr;
        log::Redirect([out, traced](log::Level level, std::string_view line) {
            const std::string flat = text::Replace(std::string(line.substr(0, 200)), "\n", " ");
            if (level == log::Level::Error)
                Send(out, "error " + flat);
            else if (traced)
                Send(out, "log " + flat);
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
    // With `favourites`, the player favours those controls alone.
    Child(const std::filesystem::path& folder, std::uint64_t seed, const std::vector<std::string>& favourites)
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
            PlayUntilKilled(folder, seed, favourites, ends[1]);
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

    // `settled` is the last state shown with nothing under way, `answered` the last shown with no write unanswered,
    // `shown` the last shown at all, `writing` the most that the writes handed to the backend after it could store
    // (see Writing) and `spending` the same since `answered`, `found` what the next start settled on.
    void Compare(const Value& settled, const Value& answered, const Value& shown, const Value& writing,
                 const Value& spending, const Value& found)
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
        for (const char* gain : {"codes", "items"})
        {
            Lose(gain, settled[gain], found[gain]);
            Double(gain, settled[gain], shown[gain], found[gain], writing[gain], std::string_view(gain) == "codes");
        }
        // Xp and levels only grow, in the player's profile and in the volunteer centers.
        for (const char* gain : {"xp", "level"})
        {
            Lose(gain, Highest(settled[gain], answered[gain]), found[gain]);
            Double(gain, settled[gain], shown[gain], found[gain], writing[gain]);
        }
        for (const auto& [center, figures] : found["centers"].Children())
            for (const char* figure : {"xp", "level"})
            {
                const std::string what = fmt::format("the {} of {}", figure, center);
                Lose(what, Highest(settled["centers"][center][figure], answered["centers"][center][figure]),
                     figures[figure]);
                Double(what, settled["centers"][center][figure], shown["centers"][center][figure], figures[figure],
                       writing[fmt::format("centers/{}/{}", center, figure)]);
            }
        // A task's claim that was paid and that its task does not know of is paid again at the next claim.
        if (const int claims = Highest(settled["claims"], answered["claims"]).AsInt(); found["claims"].AsInt() < claims)
            Count(_figures.doubled, claims - found["claims"].AsInt(), "doubled",
                  fmt::format("volunteer claims: {} paid, {} found", claims, found["claims"].AsInt()));

        // A reward that is owed is held as well, only not yet in hand: one that a code or a match brought.
        for (const char* held : {"seeds", "tickets"})
        {
            const std::string owed = fmt::format("owed_{}", held), match = fmt::format("match_{}", held);
            const auto holds = [&](const Value& state) {
                return Value(state[held].AsInt() + state[owed].AsInt() + state[match].AsInt());
            };
            Double(held, holds(settled), holds(shown), holds(found), writing[held], writing[match], shown[held].AsInt(),
                   shown[match].AsInt(), found[owed].AsInt());
            // What it had shown with nothing unanswered is found again, less what the writes since then spent.
            const Value& least = spending[fmt::format("{}_least", held)];
            const int spent = least.IsNull() ? 0 : std::max(answered[held].AsInt() - least.AsInt(), 0);
            if (const int missing = holds(answered).AsInt() - spent - holds(found).AsInt(); missing > 0)
                Count(_figures.lost, missing, "lost",
                      fmt::format("{}: held and owed {}, spent {} since, found {}", held, holds(answered).AsInt(),
                                  spent, holds(found).AsInt()));
        }
        Double("orbs", settled["orbs"], shown["orbs"], found["orbs"], writing["orbs"], true);
        // An orb that went brought something, in the write that opened it: what it brought is measured against the
        // last state with nothing unanswered, since a gift answered before the orb may have spent more than it brought.
        // Only as many as the writes under way since then opened count as opened.
        const bool sinceAnswered = answered.Has("orbs");
        const Value& before = sinceAnswered ? answered : settled;
        const auto rose = [&](const char* what) { return found[what].AsInt() > before[what].AsInt(); };
        const int opening = (sinceAnswered ? spending : writing)["orbs_opened"].AsInt();
        const int opened = rose("items") || rose("seeds") || rose("tickets") ? opening : 0;
        if (const int gone = before["orbs"].AsInt() - found["orbs"].AsInt(); gone > opened)
            Count(_figures.lost, gone - opened, "lost", "orbs opened for nothing");

        // Seeds only go to causes: what a player holds, is owed and has given never falls, and a code adds its own.
        const int had = settled["seeds"].AsInt() + settled["owed_seeds"].AsInt() + settled["match_seeds"].AsInt() +
                        wasGiven + (found["code_seeds"].AsInt() - settled["code_seeds"].AsInt());
        const int has = found["seeds"].AsInt() + found["owed_seeds"].AsInt() + found["match_seeds"].AsInt() + given;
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

    static Value Highest(const Value& one, const Value& other) { return std::max(one.AsInt(), other.AsInt()); }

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

    // The same for a total held in two parts, of which the writes may have written either: the rest of the parts as
    // shown, and `besides`, come on top of it.
    void Double(const std::string& what, const Value& settled, const Value& shown, const Value& after,
                const Value& written, const Value& writtenToo, int shownPart, int shownPartToo, int besides)
    {
        int most = std::max(settled.AsInt(), shown.AsInt());
        if (!written.IsNull() || !writtenToo.IsNull())
            most = std::max(most, (written.IsNull() ? shownPart : written.AsInt()) +
                                      (writtenToo.IsNull() ? shownPartToo : writtenToo.AsInt()) + besides);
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
    std::optional<Value> answered;
    std::optional<Value> shown;
    // Since `shown`, and since `answered`.
    Value::Map writing;
    Value::Map spending;
    // The total that the last write under way of each name leaves.
    Value::Map latest;
    int taps = 0;
};

// The totals of the writes under way that `shown` does not hold yet. The game shows a total once its write is
// answered, and may show something else meanwhile: another write's effect, or a step of the same flow. A currency's
// total falls as well as grows: once the game shows what its last write leaves, the larger ones written before are
// spent, or refunded, and no longer the most that a start may find.
Value::Map UnshownTotals(const Value::Map& writing, const Value::Map& latest, const Value& shown)
{
    Value::Map unshown;
    for (const auto& [name, amount] : writing)
    {
        // The orbs opened are counted, and hold until the next settled state.
        if (amount.IsBool() || name == "orbs" || name == "codes" || name.ends_with("_least"))
            continue;
        Value at = shown;
        for (const std::string& key : text::Split(name, '/'))
            at = Value(at[key]);
        const bool falls = name.ends_with("seeds") || name.ends_with("tickets");
        const auto last = latest.find(name);
        if (falls && last != latest.end() && at.AsInt() == last->second.AsInt())
            continue;
        if (at.AsInt() < amount.AsInt())
            unshown[name] = amount;
    }
    return unshown;
}

void Merge(Value::Map& writing, const Value& most)
{
    for (const auto& [name, amount] : most.Children())
    {
        const bool isNew = !writing.contains(name);
        Value& held = writing[name];
        if (amount.IsBool() || held.IsBool())
            held = true;
        else if (name.ends_with("_least"))
            held = isNew ? amount.AsInt() : std::min(held.AsInt(), amount.AsInt());
        else
            held = name == "orbs" || name == "codes" || name == "orbs_opened" ? held.AsInt() + amount.AsInt()
                                                                              : std::max(held.AsInt(), amount.AsInt());
    }
}

// Takes in one line of the game's; true for a tap that spends or earns.
bool Hear(const std::string& line, Heard& heard, KillFigures& figures, Judge& judge,
          const std::vector<std::string>& after)
{
    if (std::getenv("TOVARIA_KILLS_TRACE"))
        fmt::print(stderr, "{:.2f} {}\n",
                   std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(), line);
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "settled")
    {
        heard.settled = heard.answered = heard.shown = Value::Parse(rest);
        heard.writing.clear();
        heard.spending.clear();
        heard.latest.clear();
    }
    else if (kind == "answered")
    {
        heard.answered = Value::Parse(rest);
        heard.spending.clear();
    }
    else if (kind == "shown")
    {
        Value::Map shown = Value::Parse(rest).Children();
        // Away from the island the orbs are not shown: those it showed last still hold, with those written since.
        const bool showsOrbs = shown.contains("orbs");
        if (!showsOrbs && heard.shown)
            shown["orbs"] = (*heard.shown)["orbs"];
        const Value orbsWritten = heard.writing.contains("orbs") ? heard.writing["orbs"] : Value();
        heard.shown = Value(std::move(shown));
        heard.writing = UnshownTotals(heard.writing, heard.latest, *heard.shown);
        std::erase_if(heard.latest, [&](const auto& last) { return !heard.writing.contains(last.first); });
        if (!showsOrbs && !orbsWritten.IsNull())
            heard.writing["orbs"] = orbsWritten;
    }
    else if (kind == "writing")
    {
        const Value most = Value::Parse(rest);
        Merge(heard.writing, most);
        Merge(heard.spending, most);
        for (const auto& [name, amount] : most.Children())
            if (!amount.IsBool())
                heard.latest[name] = amount;
    }
    else if (kind == "error")
    {
        ++figures.errorLines;
        judge.Fault("error line: " + rest);
    }
    else if (kind == "tap" && Spending.contains(rest))
    {
        ++figures.spendingTaps;
        if (after.empty() || std::ranges::find(after, rest) != after.end())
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
    std::optional<Value> settled, answered, shown;
    Value writing = Value::Map{}, spending = Value::Map{};
    for (int start = 0; start <= options.kills; ++start)
    {
        Child game(folder.Path(), options.seed * 1000 + static_cast<std::uint64_t>(start), options.favourites);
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
            judge.Compare(*settled, *answered, *shown, writing, spending, *heard.settled);
        settled = heard.settled;
        answered = heard.answered;
        shown = heard.shown;
        if (start == options.kills)
            break;

        // Most kills come right after a tap that spends or earns, the others at any moment.
        const bool afterATap = !options.favourites.empty() || random.Chance(0.7f);
        const double delay = afterATap ? random.Range(0.1f, 1.2f) : random.Range(0.2f, 8.f);
        // Past one or two of them now and then, so that a kill also comes after the taps that the first ones lead to:
        // the card of the match that a ticket paid for, or the claim of a task that one started.
        const int past = afterATap && options.after.empty() ? random.Range(0, 3) : 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (afterATap && heard.taps <= past && !game.HasEnded() && std::chrono::steady_clock::now() < give_up)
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
        answered = heard.answered;
        shown = heard.shown;
        writing = heard.writing;
        spending = heard.spending;
    }
    return figures;
}

KillFigures JudgeHeard(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    KillFigures figures;
    Judge judge(figures);
    Heard heard, next;
    for (const std::string& line : before)
        Hear(line, heard, figures, judge, {});
    for (const std::string& line : after)
        Hear(line, next, figures, judge, {});
    judge.Compare(*heard.settled, *heard.answered, *heard.shown, Value(heard.writing), Value(heard.spending),
                  *next.settled);
    return figures;
}
} // namespace tov::test
