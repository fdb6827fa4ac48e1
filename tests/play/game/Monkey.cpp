/*
 * Plays the game with seeded random input, frame by frame, and records in _figures what went
 * wrong. Run launches the game, then in each round lets the player hold on, lets the caller take
 * the turn, makes a round trip into one of the hub's games, or performs one random act. Work that
 * touches the game goes through Guarded, which counts an exception as a crash and puts a new game
 * in place, so a pointer into the world must not be used after such a call without a check. The
 * player's choices are drawn from _random, so a changed order of draws changes what a seed plays.
 */
#include "play/game/Monkey.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/controls/Control.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/hub/VezivuvManager.h"
#include "game/island/build/MapRecord.h"
#include "game/player/Wallet.h"
#include "platform/Platform.h"
#include "play/SettledPlayer.h"

namespace tov::test
{
namespace
{
// The island's way into the hub, and the shop's video that pays for tickets.
constexpr std::string_view HubButton = "MainUI/BottomCenter/Play";
constexpr std::string_view TicketVideo = "Shop/Popup/starsOffer/Watch";

// The words in the names of the controls that lead out of a screen.
constexpr std::string_view WaysOut[] = {"Leave",    "Close",   "Back", "Quit",  "Next",
                                        "Continue", "Collect", "Ok",   "Claim", "Cancel"};

// Someone who has every game open, seeds, and has played before.
Value::Map Regular(int tickets)
{
    // The constructor lays _options.record over these, path by path, so a caller's "level"
    // replaces the 20 here.
    return {{"level", 20},
            {"stars/count", tickets},
            {"seeds/count", 500},
            {"ftue/minigame", true},
            {"ftue/firstMiniGameLaunched", true}};
}

// A word counts anywhere in the object's own name, so CloseButton is a way out as well as Close.
// The rest of its path is not looked at.
bool IsWayOut(const Object& object)
{
    return std::ranges::any_of(WaysOut, [&](std::string_view word) { return text::Contains(object.Name(), word); });
}

// Which control a tap may reach now.
std::vector<Control*> TappableControls()
{
    std::vector<Control*> controls = World::Get().FindAll<Control>();
    std::erase_if(controls, [](const Control* control) { return !Stage::CanTap(control->GetObject()); });
    return controls;
}

std::string ShownCanvases()
{
    std::vector<std::string> names;
    for (const Canvas* canvas : World::Get().FindAll<Canvas>())
        if (canvas->IsShown())
            names.push_back(canvas->GetObject().Name());
    return text::Join(names, ", ");
}

// Walks the record depth first and judges a number by its own key, in any case. With
// {"seeds":{"count":-3}} and an empty path it adds "/seeds/count is -3".
void CheckCounts(const Value& value, const std::string& path, std::vector<std::string>& found)
{
    for (const auto& [key, child] : value.Children())
    {
        const std::string childPath = path + "/" + key;
        if (child.IsMap())
            CheckCounts(child, childPath, found);
        else if (child.IsNumber() && child.AsDouble() < 0 && text::Contains(text::ToLower(key), "count"))
            found.push_back(fmt::format("{} is {}", childPath, child.AsText()));
    }
}

// Finds records that share a cell; a record whose data does not parse as a placement takes no
// cell.
void CheckCells(const Value& maps, std::vector<std::string>& found)
{
    std::map<std::pair<int, int>, std::string> owners;
    for (const auto& [key, record] : maps.Children())
    {
        const auto placement = Placement::Parse(record[map_record::DataField].AsText());
        if (!placement)
            continue;
        // emplace leaves the first owner in place when the cell is taken, so three records on one
        // cell give two entries, both naming the first.
        const auto [owner, isFirst] = owners.emplace(std::pair(placement->cell.x, placement->cell.y), key);
        if (!isFirst)
            found.push_back(fmt::format("maps/{} ({}) and maps/{} ({}) are both on {},{}", owner->second,
                                        maps[owner->second].ToJson(), key, record.ToJson(), placement->cell.x,
                                        placement->cell.y));
    }
}
} // namespace

Monkey::Monkey(Options options) : _options(std::move(options)), _random(_options.seed)
{
    // The shared generator gets the same seed but is kept apart from _random, so draws from one do
    // not shift the other.
    Random::Shared() = Random(_options.seed);
    // The sink holds a pointer to this monkey, so it has to be taken out before the monkey goes,
    // in the destructor as in the catch below.
    log::Redirect([this](log::Level level, std::string_view line) {
        if (level != log::Level::Error)
            return;
        const std::scoped_lock lock(_logMutex);
        ++_figures.errorLines;
        // The count above goes on past this limit; only the kept text is bounded, to 30 lines of
        // at most 160 characters.
        if (_errorLines.size() < 30)
            _errorLines.emplace(line.substr(0, 160));
    });

    try
    {
        // A folder from the caller can carry a player from one monkey to the next, so its backend
        // is durable and threaded. Otherwise _folder serves and the backend is pumped.
        const bool isKept = !_options.folder.empty();
        const std::filesystem::path folder = isKept ? _options.folder : _folder.Path();
        backend::ServiceOptions service = Game::LocalBackend(folder / "backend", {});
        service.seed = _options.seed;
        service.cheapPasswords = true;
        service.durable = isKept;
        _gameOptions.dataFolder = folder / "device";
        // Held in the options rather than by one game, so a new game after a restart or a crash
        // meets the same server with the same data.
        _gameOptions.embedded = std::make_shared<backend::EmbeddedBackend>(
            service, isKept ? backend::EmbeddedBackend::Mode::Threaded : backend::EmbeddedBackend::Mode::Pumped);
        _gameOptions.platform.language = "en";
        // Says yes and opens nothing, so a launch asked for by the game has no effect outside the
        // test.
        _gameOptions.platform.launcher = [](const std::string&) { return true; };
        // A kept folder that already holds a sign-in has its player; preparing one again would put
        // the starting record in the way of the progress made there.
        if (!isKept || !std::filesystem::exists(_gameOptions.dataFolder / "sign-in.json"))
        {
            Value::Map record = Regular(_options.tickets);
            for (const auto& [path, value] : _options.record)
                record[path] = value;
            PrepareSettledPlayer(_gameOptions, std::move(record));
        }
    }
    catch (...)
    {
        // No destructor runs for a monkey that was never made, and the log must not call into it.
        log::Redirect({});
        throw;
    }
}

// The game closes while the sink is still in place, so errors logged on the way down are counted
// too.
Monkey::~Monkey()
{
    Quit();
    log::Redirect({});
}

// Plays until the inputs are used up or, when roundTrips is not 0, until that many trips are done,
// whichever comes first.
Monkey::Figures Monkey::Run()
{
    Launch();
    if (!WaitForIsland(60) && !HoldsOn() && !GoHome())
        Fault("stuck", "The first launch did not reach the island");
    int inputsSinceTrip = 0;
    while (_figures.inputs < _options.inputs && (_options.roundTrips == 0 || _figures.roundTrips < _options.roundTrips))
    {
        if (HoldsOn())
        {
            // Frames that pass while the player holds on are not inputs, so they do not bring the
            // end of the run nearer.
            Guarded([&] { Step(); });
            continue;
        }
        if (_options.turn)
        {
            // A turn that acted takes up the whole round, and Run counts no input for it.
            bool acted = false;
            Guarded([&] { acted = _options.turn(); });
            if (acted)
                continue;
        }
        if (IsOnIsland())
        {
            // Only a round on the island clears this count. From the 401st round away, each round
            // starts with GoHome until one succeeds.
            _inputsAwayFromIsland = 0;
            // Counts rounds on the island alone. The first chance of a trip comes at the 121st,
            // then one in twenty each round.
            if (++inputsSinceTrip > 120 && _random.Chance(0.05f))
            {
                inputsSinceTrip = 0;
                RoundTrip();
                continue;
            }
        }
        else if (++_inputsAwayFromIsland > 400)
        {
            // A restart on the way may bring a start that the player holds on through.
            GoHome();
            if (HoldsOn())
                continue;
        }
        Act();
        // Disturb adds eight inputs of its own, so a multiple of 25 can be stepped over: 24
        // becomes 25 in Act, then 33. The check after the loop covers the end of the run.
        if (_figures.inputs % 25 == 0)
            CheckState();
    }
    CheckState();
    // Added directly, so these lines come on top of the 40 entries that Fault allows.
    for (const std::string& line : _errorLines)
        _figures.faults.push_back("error line: " + line);
    return _figures;
}

Value::Map Monkey::Counts(const std::map<std::string, int>& counts)
{
    Value::Map map;
    for (const auto& [name, count] : counts)
        map[name] = count;
    return map;
}

void Monkey::FrameDone()
{
    if (_options.frameDone)
        _options.frameDone();
}

void Monkey::Launch()
{
    // The engine has to stand before the game is made; Quit takes the two down in the reverse
    // order.
    if (!Engine::Exists())
        StartEngine();
    Guarded([&] {
        _game.emplace(_gameOptions);
        Step();
    });
}

void Monkey::Quit()
{
    _game.reset();
    StopEngine();
}

// Closes the game, lets the time away pass while none is running, and starts again on the same
// device and server. Returns whether the island was reached within 60 seconds of play.
bool Monkey::Restart(double secondsAway)
{
    Remember(fmt::format("restart after {:.0f} s", secondsAway));
    ++_figures.restarts;
    Quit();
    Clock::Advance(secondsAway);
    // A start has the network up and writes accepted, even when an exception ended Disturb before
    // it restored them.
    _gameOptions.embedded->SetOnline(true);
    _gameOptions.embedded->ClearFailures();
    _gameOptions.platform.language = _random.Chance(0.5f) ? "en" : "fr";
    // Called before the new game is made, here as in Guarded, so the caller can drop what it held
    // of the old one.
    if (_options.startedAgain)
        _options.startedAgain();
    Launch();
    return WaitForIsland(60);
}

bool Monkey::HoldsOn() const
{
    return _options.holdOn && _options.holdOn();
}

bool Monkey::IsOnIsland() const
{
    // The order matters: without a game there is no scene to ask about, and the builder is asked
    // only once the island is the scene. The scene's name alone is not enough, as building or
    // loading may still be under way.
    return _game && World::Get().SceneName() == scenes::Island &&
           IslandBuilder_SceneManager::Instance()->IsInitialized() && !App_Loading::IsLoading();
}

bool Monkey::WaitForIsland(double limitSeconds)
{
    // The limit is counted in frame lengths, not real time, and a pass that taps adds one frame
    // however long the tap takes.
    for (double waited = 0; waited < limitSeconds; waited += FrameSeconds)
    {
        if (IsOnIsland())
            return true;
        // A newcomer's panels want a tap or two on the way, unless the player holds on.
        if (static_cast<int>(waited / FrameSeconds) % 30 == 29 && !HoldsOn())
            TapSomething();
        else
            Guarded([&] { Step(); });
    }
    return IsOnIsland();
}

// Runs the work and turns a std::exception into a crash count, a fault and a new game on the same
// options. Calls may be nested: the innermost one catches, and the outer work then carries on with
// the new game. A caller that must know whether this happened compares _figures.crashes before and
// after.
template <class Work>
void Monkey::Guarded(Work&& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        ++_figures.crashes;
        // Noted before Quit, while the world can still name the scene.
        Fault("crash", fmt::format("{} in {}", error.what(), World::Get().SceneName()));
        Quit();
        StartEngine();
        if (_options.startedAgain)
            _options.startedAgain();
        // This stands outside the try, so an exception from this second start goes on to an outer
        // Guarded or to the caller.
        _game.emplace(_gameOptions);
    }
}

void Monkey::Act()
{
    ++_figures.inputs;
    // One draw picks the act, each limit ending a share: below 0.45 a control is tapped, and 0.72
    // falls between 0.70 and 0.73, a double tap. In calm play everything from 0.94 up is a single
    // step.
    const float roll = _random.Unit();
    Guarded([&] {
        if (roll < 0.45f)
            TapSomething();
        else if (roll < 0.60f)
            TapAnywhere();
        else if (roll < 0.70f)
        {
            // One draw after the other, in a fixed order.
            const Vec2 from = AnyPoint();
            const Vec2 to = AnyPoint();
            Remember(fmt::format("drag from {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
            Drag(from, to, _random.Range(0.1f, 0.6f));
        }
        else if (roll < 0.73f)
        {
            const Vec2 point = AnyPoint();
            Remember(fmt::format("double tap at {:.0f},{:.0f}", point.x, point.y));
            DoubleTapAt(point);
        }
        else if (roll < 0.77f)
            Scroll(AnyPoint(), _random.Chance(0.5f) ? 1.f : -1.f);
        else if (roll < 0.82f)
        {
            const Key keys[] = {Key::Enter, Key::Escape, Key::Backspace};
            if (_random.Chance(0.5f))
                Type(std::string(1, static_cast<char>('a' + _random.Range(0, 26))));
            else
                PressKey(_random.Pick(keys));
        }
        else if (roll < 0.94f)
            Wait(_random.Range(0.2f, 2.f));
        else if (roll < 0.97f || _options.calm)
            Step();
        else if (roll < 0.98f)
            JumpClock();
        else if (roll < 0.99f)
            Disturb();
        else
        {
            Engine::Get().SetFocus(false);
            Step(2);
            Engine::Get().SetFocus(true);
            Step();
        }
    });
    // The top tenth of the rolls that take the focus away, about one input in a thousand, also
    // restarts the game, after up to an hour away. GoHome is tried only if that start failed and
    // the player is not holding on.
    if (roll >= 0.999f && !_options.calm && !Restart(_random.Range(0.f, 3600.f)) && !HoldsOn() && !GoHome())
        Fault("stuck", "A restart did not reach the island");
}

void Monkey::TapSomething()
{
    // The chance is drawn only when there are favourites, and a miss or no favourite within reach
    // falls through to any control.
    if (!_options.favourites.empty() && _random.Chance(0.5f) && TapFavourite())
        return;
    Guarded([&] {
        const std::vector<Control*> controls = Tappable();
        if (controls.empty())
            TapAnywhere();
        else
        {
            const Object& control = _random.Pick(controls)->GetObject();
            // Remembered before the tap, so a fault that the tap causes lists it last.
            Remember("tap " + control.Path());
            TapAt(PointOf(control));
        }
    });
}

// A favourite is a path to tap, or a path, "=" and a text to type: "Shop/Code=AB" types AB into
// Shop/Code. The first "=" splits the two. Returns false only when none is within reach, so a tap
// that crashed the game still counts as made.
bool Monkey::TapFavourite()
{
    std::vector<std::string> shown;
    for (const std::string& favourite : _options.favourites)
    {
        // A part of the island off the screen is out of reach too.
        const Object* widget = Find(favourite.substr(0, favourite.find('=')));
        if (widget && CanTap(*widget) && Screen::Area().Contains(PointOf(*widget)))
            shown.push_back(favourite);
    }
    if (shown.empty())
        return false;
    const std::string& favourite = _random.Pick(shown);
    const size_t typed = favourite.find('=');
    const std::string path = favourite.substr(0, typed);
    Remember("tap " + path);
    Guarded([&] {
        if (typed == std::string::npos)
            TapAt(PointOf(*Find(path)));
        else
            TypeInto(path, favourite.substr(typed + 1));
    });
    // The caller gets the path without the text to type, and gets it after the tap has been
    // carried out.
    if (_options.favouriteTapped)
        _options.favouriteTapped(path);
    return true;
}

void Monkey::TapAnywhere()
{
    const Vec2 point = AnyPoint();
    // An avoided point costs a frame but no tap, and no second point is drawn.
    if (IsAvoided(point))
    {
        Step();
        return;
    }
    Remember(fmt::format("tap at {:.0f},{:.0f}", point.x, point.y));
    TapAt(point);
}

std::vector<Control*> Monkey::Tappable() const
{
    std::vector<Control*> controls = TappableControls();
    std::erase_if(controls, [this](const Control* control) {
        return std::ranges::find(_options.avoid, control->GetObject().Name()) != _options.avoid.end();
    });
    return controls;
}

// Looks up from the object on top at the point to the control it belongs to, so a label inside an
// avoided button is avoided too. With nothing to avoid, the pick is skipped.
bool Monkey::IsAvoided(Vec2 point) const
{
    const Object* reached = _options.avoid.empty() ? nullptr : Ui::Get().Pick(point);
    const Control* control = reached ? reached->GetInParents<Control>() : nullptr;
    return control && std::ranges::find(_options.avoid, control->GetObject().Name()) != _options.avoid.end();
}

// Keeps the last twelve inputs, oldest first, for Fault to print.
void Monkey::Remember(std::string input)
{
    _recent.push_back(std::move(input));
    if (_recent.size() > 12)
        _recent.pop_front();
}

Vec2 Monkey::AnyPoint()
{
    // Braces make the two draws run left to right, x before y; as plain function arguments their
    // order would be open, and one seed could give different points.
    return {_random.Range(0.f, Screen::Width()), _random.Range(0.f, Screen::Height())};
}

// Hours or days ahead, now and then a few minutes back; the game is away while it happens.
void Monkey::JumpClock()
{
    Remember("clock jump");
    Engine::Get().SetFocus(false);
    // One jump in five goes back 1 to 30 minutes. The others are split evenly between 1 minute to
    // 6 hours ahead and 1 to 3 days ahead.
    if (_random.Chance(0.2f))
        Clock::Freeze(Clock::UnixMillis() - static_cast<std::int64_t>(_random.Range(60.f, 1800.f) * 1000));
    else
        Clock::Advance(_random.Chance(0.5f) ? _random.Range(60.f, 6 * 3600.f) : _random.Range(1.f, 3.f) * 86400);
    Engine::Get().SetFocus(true);
    Step(4);
}

// The network drops, or the server refuses the player's writes, for a few seconds of play.
void Monkey::Disturb()
{
    backend::EmbeddedBackend& server = *_gameOptions.embedded;
    const auto user = Backend().GetAuth().CurrentUser();
    // Refusing writes needs a player's path, so with nobody signed in the network drops instead.
    // The chance is drawn first either way, which keeps the later draws in step.
    const bool offline = _random.Chance(0.5f) || !user;
    Remember(offline ? "offline" : "writes refused");
    if (offline)
        server.SetOnline(false);
    else
        server.FailWrites("Players/" + user->id);
    // These eight come on top of the input that Act has already counted.
    for (int input = 0; input < 8; ++input)
    {
        ++_figures.inputs;
        if (_random.Chance(0.6f))
            TapSomething();
        else
            Wait(_random.Range(0.2f, 2.f));
    }
    server.SetOnline(true);
    server.ClearFailures();
    Remember("back online");
}

void Monkey::RoundTrip()
{
    // The games in the order of their cards; one that found no way in is tried again on the next round trip.
    const std::vector<VezivuvGameInfos>& games = VezivuvManager::Instance()->GameInfos();
    // A copy, since a crash on the way replaces the manager that owns the list. _nextGame grows
    // only on entry and wraps round: with three games, 4 picks the second. The list must not be
    // empty.
    const VezivuvGameInfos game = games.at(_nextGame % games.size());
    const std::string& gameId = game.GameId;
    std::vector<VezivuvGameMode> modes;
    for (const VezivuvGameMode mode : {VezivuvGameMode::Solo, VezivuvGameMode::Challenge, VezivuvGameMode::Multi})
        if (game.Offers(mode))
            modes.push_back(mode);
    const std::string mode(EnumName(_random.Pick(modes)));
    if (!EnterGame(gameId, mode))
        return;
    ++_nextGame;
    ++_figures.gamesPlayed[gameId];
    ++_figures.modesPlayed[mode];
    const int inputs = _random.Range(40, 200);
    for (int input = 0; input < inputs && !IsOnIsland(); ++input)
        Act();
    // A trip counts once the island is back, even if GoHome needed a restart for it.
    if (GoHome())
    {
        ++_figures.roundTrips;
        if (_options.roundTripDone)
            _options.roundTripDone(_figures.roundTrips);
    }
}

// Makes up to 40 attempts, each looking afresh at where the game stands: in the arena, short of
// tickets, hub closed, hub opening, or card ready to tap. So a cover cleared or a crash in between
// only costs an attempt.
bool Monkey::EnterGame(const std::string& gameId, const std::string& mode)
{
    const std::string card = "vezivuv_select_game_" + gameId;
    // For the game "abeilles" in Solo this is "vezivuv_select_game_abeilles/Solo".
    const std::string modeButton = card + "/" + mode;
    // Asked anew each time, since a crash brings a new game.
    const auto hub = [] {
        return VezivuvManager::Exists() ? VezivuvManager::Instance()->VezivuvSelectGamePopUp().Get() : nullptr;
    };
    const auto isOpen = [&] { return hub() && hub()->IsDisplayedAndFullyOpened(); };
    const auto isLaunching = [] { return VezivuvManager::Exists() && VezivuvManager::Instance()->IsLaunching(); };
    for (int attempt = 0; attempt < 40 && _game && hub(); ++attempt)
    {
        if (World::Get().SceneName() == scenes::Arena)
        {
            // Being in the arena is enough; the result is not looked at, as there may be no Ready
            // to tap.
            TryTap("Matchmaking/Ready", 10);
            return true;
        }
        if (wallet::Held(GainType::TICKET) < VezivuvManager::TicketCost && IsShown(TicketVideo))
            WatchVideoForTickets();
        else if (!hub()->IsDisplayed())
        {
            if (TapOrClear(HubButton))
                for (int frame = 0; frame < 150 && !isOpen(); ++frame)
                    Guarded([&] { Step(); });
        }
        else if (!isOpen())
            Guarded([&] { Step(); });
        else if (Object* cardObject = Find(card))
        {
            BringIntoView(*hub(), *cardObject);
            // After the tap it waits at least 15 frames, since the launch may not show as begun at
            // once, then only as long as one is under way, up to 600 frames in all.
            if (TapOrClear(modeButton))
                for (int frame = 0;
                     frame < 600 && World::Get().SceneName() != scenes::Arena && (frame < 15 || isLaunching()); ++frame)
                    Guarded([&] { Step(); });
        }
        else
            break;
    }
    // Reached when the attempts run out, the game or its hub is gone, or the open hub has no such
    // card.
    ++_figures.noWayIn;
    Fault("no way in", fmt::format("{} in {} mode, from {} under {}; last: {}", gameId, mode, World::Get().SceneName(),
                                   ShownCanvases(), _lastObstacle));
    return false;
}

void Monkey::BringIntoView(const VezivuvSelectGamePopUp& hub, Object& card)
{
    // Turns the wheel until the whole card is in view.
    const Box2 view = hub._scrollRect->GetRect().ScreenBox();
    const Rect& cardRect = Rect::Of(card);
    const auto isInView = [&] {
        return cardRect.ScreenBox().min.y >= view.min.y && cardRect.ScreenBox().max.y <= view.max.y;
    };
    // A crash brings a new game, without that card.
    const int crashes = _figures.crashes;
    // Up to 40 turns one way, then up to 40 the other. The crash count is compared before
    // isInView, which would otherwise read a card that went with the old game.
    for (const float notches : {-1.f, 1.f})
        for (int turn = 0; turn < 40 && _figures.crashes == crashes && !isInView(); ++turn)
            Guarded([&] { Scroll((view.min + view.max) / 2.f, notches); });
}

// True only when the path itself was tapped. Clearing something away returns false, so the caller
// looks again and retries.
bool Monkey::TapOrClear(std::string_view path)
{
    if (TryTap(path, 1))
        return true;
    // What lies over it, within its own screen: a way out first, else the cover itself when a tap closes it (a
    // message), else any way out or anything at all.
    const Object* widget = Find(path);
    const Object* cover = widget ? Ui::Get().Pick(PointOf(*widget)) : nullptr;
    const Canvas* screen = cover ? cover->GetInParents<Canvas>() : nullptr;
    std::vector<Control*> controls;
    // Only a cover from another screen is handled here. If the widget's own screen is on top at
    // that point, the list stays empty and TapWayOut has its turn.
    if (screen && !widget->IsUnder(screen->GetObject()))
    {
        controls = Tappable();
        std::erase_if(controls, [&](const Control* control) {
            return !IsWayOut(control->GetObject()) || !control->GetObject().IsUnder(screen->GetObject());
        });
        if (Control* message = cover->GetInParents<Control>(); controls.empty() && message && CanTap(*cover))
            controls.push_back(message);
    }
    if (!controls.empty())
        Guarded([&] { TapAt(PointOf(_random.Pick(controls)->GetObject())); });
    else if (!TapWayOut())
    {
        if (_random.Chance(0.5f))
            TapSomething();
        else
            Wait(0.5);
    }
    return false;
}

void Monkey::WatchVideoForTickets()
{
    Remember("watch a video for tickets");
    if (!TryTap(TicketVideo, 1))
        return;
    const int crashes = _figures.crashes;
    // Ends with the video, after 3600 frames, or at a crash, since the new game is not the one
    // that was showing it.
    for (int frame = 0; frame < 30 * 120 && _figures.crashes == crashes && platform::Platform::Get().Ads().IsShowing();
         ++frame)
        Guarded([&] { Step(); });
}

// Tap reports a control out of reach by an error that begins with "Cannot tap". That is expected
// here and kept for the "no way in" fault; another error goes on to Guarded as a crash. Both
// return false.
bool Monkey::TryTap(std::string_view path, double limitSeconds)
{
    bool tapped = false;
    Guarded([&] {
        try
        {
            Tap(path, limitSeconds);
            tapped = true;
        }
        catch (const std::runtime_error& error)
        {
            if (!std::string_view(error.what()).starts_with("Cannot tap"))
                throw;
            _lastObstacle = error.what();
        }
    });
    return tapped;
}

// True means that a way out was found and tried, not that the screen has closed.
bool Monkey::TapWayOut()
{
    std::vector<Control*> controls = Tappable();
    std::erase_if(controls, [](const Control* control) { return !IsWayOut(control->GetObject()); });
    if (controls.empty())
        return false;
    Guarded([&] { TapAt(PointOf(_random.Pick(controls)->GetObject())); });
    return true;
}

bool Monkey::GoHome()
{
    for (int attempt = 0; attempt < 120 && !IsOnIsland(); ++attempt)
    {
        Guarded([&] {
            if (TapWayOut())
                return;
            // With no way out in reach, two attempts wait a second each and the third taps:
            // attempts 2, 5, 8 and so on, counted from 0.
            if (attempt % 3 == 2)
                TapSomething();
            else
                Wait(1);
        });
    }
    if (IsOnIsland())
        return true;
    ++_figures.restartsToGoHome;
    // Taken before the restarts, which change the scene that the fault should name.
    const std::string where = fmt::format("{} under {}", World::Get().SceneName(), ShownCanvases());
    for (int attempt = 0; attempt < 2; ++attempt)
        if (Restart(0))
            return true;
    ++_figures.stuck;
    Fault("stuck", "Neither input nor a restart led back to the island from " + where);
    return false;
}

// Does nothing without a game or a signed-in player.
void Monkey::CheckState()
{
    const auto user = _game ? Backend().GetAuth().CurrentUser() : std::nullopt;
    if (!user)
        return;
    // Read from the server rather than the game, so this judges what was stored, not what is
    // shown.
    const Value player = _gameOptions.embedded->Read("Players/" + user->id);
    std::vector<std::string> found;
    CheckCounts(player, "", found);
    // Also in the middle of a move: the ground laid where the item stood goes with the item's drop.
    CheckCells(player["maps"], found);
    // Counts each finding at each check, so one that stays is counted again, while Fault lists it
    // once.
    _figures.badState += static_cast<int>(found.size());
    for (const std::string& detail : found)
        Fault("bad state", detail);
}

void Monkey::Fault(std::string kind, const std::string& detail)
{
    if (_options.faulted)
        _options.faulted(kind, detail);
    // Faults alike in kind and in the first 60 characters of detail are listed once, and the list
    // stops at 40. The faulted callback above hears of the repeats as well.
    if (_faultKinds.insert(kind + ": " + detail.substr(0, 60)).second && _figures.faults.size() < 40)
        _figures.faults.push_back(fmt::format("{} after {} inputs: {}\n    after {}", kind, _figures.inputs, detail,
                                              text::Join(std::vector(_recent.begin(), _recent.end()), "\n    then ")));
}
} // namespace tov::test
