/*
 * Runs the game for a test: it sets up a temporary device and an embedded backend, launches,
 * restarts and quits the game, and checks its screens. The backend is kept in _options, so it
 * outlasts each game, while the engine and the game are rebuilt by every Launch after a Quit.
 * Screenshot saves the picture first, then checks the labels, then lays the screen out in two
 * languages and two sizes. Faults found there are compared with a list of known ones, in both
 * directions: new ones fail, and so do listed ones that no longer occur.
 */
#include "play/Playthrough.h"

#include "core/Clock.h"
#include "engine/audio/Audio.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "game/app/startup/App_Loading.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "play/SettledPlayer.h"
#include "support/ScreenCheck.h"

#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace tov::test
{
namespace
{
// True for "p_maintenance_text", but not for "Shop", which has no underscore, or "a_b c", which
// has a space. The unsigned char matters: std::isalnum is undefined for negative values, which the
// bytes of accented letters can be.
bool IsRawId(const std::string& words)
{
    const auto isIdCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text::Contains(words, "_") && std::ranges::all_of(words, isIdCharacter);
}

// Looks at a label only if a player could see it: live, on a shown canvas, at least half opaque
// and overlapping the screen. The rest may be empty or raw without failing.
void CheckLabel(const Label& label)
{
    const Object& object = label.GetObject();
    const Canvas* canvas = label.GetRect().GetCanvas();
    if (!label.IsLive() || !canvas || !canvas->IsShown() || Group::OpacityOf(object) < 0.5f ||
        !Screen::Area().Overlaps(label.GetRect().ScreenBox()))
        return;
    // An empty label is a fault only where a TranslateObject should have filled it.
    if (const auto* translation = object.Get<TranslateObject>(); translation && label.Text().empty())
        ADD_FAILURE() << object.Path() << " has no text for " << translation->ID_TRANSLATION;
    if (label.Format().rich && IsRawId(label.Text()))
        ADD_FAILURE() << object.Path() << " shows the raw id " << label.Text();
    if (label.Format().rich && label.Overflows())
        ADD_FAILURE() << object.Path() << " has no room for: " << label.Text();
}
// The widest window that the game fills and a tall phone's, both of the same height.
constexpr Int2 WideScreen{540, 960};
constexpr Int2 NarrowScreen{412, 960};
// A fault without its place, which moves with the window's size.
std::string Unplaced(const std::string& fault)
{
    // Searches from the end, so the same words inside a quoted label text do not cut the fault
    // short.
    const size_t at = fault.rfind(" at x ");
    return at == std::string::npos ? fault : fault.substr(0, at);
}

// Faults seen and not yet mended, by screenshot: they are told apart from new ones, and must go once mended. A
// screenshot named with a "~" before it shows its faults only in some runs, as the state it catches varies.
struct Known
{
    // One screenshot can have several faults, hence the multimap. Pairs in `sometimes` are listed
    // here too, so they are tolerated when they do show.
    std::multimap<std::string, std::string> faults;
    std::set<std::pair<std::string, std::string>> sometimes;
};

const Known& KnownFaults()
{
    // Read once per process. An unreadable file counts as an empty list, which makes every fault a
    // new one.
    static const Known known = [] {
        Known found;
        for (const std::string& line : text::Split(ReadFile(TOVARIA_KNOWN_SCREEN_FAULTS).value_or(""), '\n'))
        {
            const auto parts = text::Split(line, '|');
            // Skips comments and lines that do not have exactly one "|", blank ones included.
            if (line.starts_with('#') || parts.size() != 2)
                continue;
            std::string name = text::Trim(parts[0]);
            const std::string fault = text::Trim(parts[1]);
            // The assignment inside the call strips the mark for the line below as well: "~shop|x"
            // is stored as ("shop", "x") in both collections.
            if (name.starts_with('~'))
                found.sometimes.emplace(name = name.substr(1), fault);
            found.faults.emplace(name, fault);
        }
        return found;
    }();
    return known;
}

// A text with "{0}", "{1}"... in it, as a pattern that finds what was filled in, and which piece each gap was.
struct Formatted
{
    std::string id;
    std::regex pattern;
    std::vector<int> gaps;
    // The letters that are not filled in: the more, the surer a match.
    size_t fixed = 0;
};

// Turns each text that has gaps into a pattern. "+{0} seeds!" becomes "\+(.+?) seeds!", with gaps
// {0} and fixed 1 + 6 = 7, as surrounding spaces are not counted.
std::vector<Formatted> FormattedTexts(const Value& table)
{
    // A gap is a single digit in braces, so "{10}" stays ordinary text.
    static const std::regex gap(R"(\{(\d)\})");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::vector<Formatted> found;
    for (const auto& [id, text] : table.Children())
    {
        if (!text.IsText())
            continue;
        const std::string& words = text.AsText();
        Formatted formatted{id, {}, {}, 0};
        std::string pattern;
        size_t at = 0;
        for (auto match = std::sregex_iterator(words.begin(), words.end(), gap); match != std::sregex_iterator();
             ++match)
        {
            const std::string fixed = words.substr(at, match->position() - at);
            // The fixed part is escaped so that its punctuation matches literally. Each gap needs
            // at least one character, and "." does not match a line break.
            pattern += std::regex_replace(fixed, special, R"(\$&)") + "(.+?)";
            formatted.fixed += text::Trim(fixed).size();
            // The character after the brace is the digit. Gaps are kept in the order of the text,
            // which is also the order of the capture groups.
            formatted.gaps.push_back(words[match->position() + 1] - '0');
            at = match->position() + match->length();
        }
        const std::string rest = words.substr(at);
        pattern += std::regex_replace(rest, special, R"(\$&)");
        formatted.fixed += text::Trim(rest).size();
        // A text that is all gaps would match anything.
        if (formatted.gaps.empty() || formatted.fixed < 2)
            continue;
        formatted.pattern = std::regex(pattern);
        found.push_back(std::move(formatted));
    }
    return found;
}
} // namespace

// A label that shows one of the game's texts, with that text in the other language.
struct Playthrough::Retelling
{
    Ref<Label> label;
    std::string shown;
    std::string other;
};

// Reads _folder, which is declared before _backendOptions and therefore already exists.
Playthrough::Playthrough() : _backendOptions(Game::LocalBackend(_folder.Path() / "backend", {}))
{
    _backendOptions.seed = 1;
    _backendOptions.cheapPasswords = true;
    _backendOptions.durable = false;

    const char* language = std::getenv("TOVARIA_LANGUAGE");
    _options.dataFolder = _folder.Path() / "device";
    _options.platform.language = language ? language : "en";
    // Records the address instead of opening it, and reports success to the game.
    _options.platform.launcher = [this](const std::string& address) {
        _openedAddresses.push_back(address);
        return true;
    };
}

Playthrough::~Playthrough()
{
    // The picture has to come before Quit, while the game still has a screen. Slashes in a test's
    // name would otherwise become folders: "Opens/2" is saved as "Opens-2".
    if (HasFailure() && _game)
    {
        const auto& info = *testing::UnitTest::GetInstance()->current_test_info();
        Stage::Screenshot(fmt::format("failures/{}", text::Replace(info.name(), "/", "-")));
    }
    Quit();
}

// Made on first use and then kept, so changes to _backendOptions after that have no effect on it.
backend::EmbeddedBackend& Playthrough::Server()
{
    if (!_options.embedded)
        _options.embedded =
            std::make_shared<backend::EmbeddedBackend>(_backendOptions, backend::EmbeddedBackend::Mode::Pumped);
    return *_options.embedded;
}

void Playthrough::Launch()
{
    // Comes before the game is built, because the game receives its backend through _options. With
    // a server URL no embedded one is made here.
    if (_options.server.url.empty())
        Server();
    if (!Engine::Exists())
        StartEngine();
    _game.emplace(_options);
    // What comes over a socket takes real time, which stepped frames would not give it.
    Engine::Get().FrameBegan.Add(*this, [this] {
        platform::Platform& device = platform::Platform::Get();
        if (device.Http().IsBusy() || device.Google().IsSigningIn() ||
            (!_options.server.url.empty() && !Backend().IsIdle()))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    Step();
}

// The game goes before the engine it runs on. The destructor calls this again after a test's own
// Quit, so it has to bear being repeated.
void Playthrough::Quit()
{
    _game.reset();
    StopEngine();
}

void Playthrough::PreparePlayer(Value::Map record)
{
    // PrepareSettledPlayer signs in through _options.embedded, which must be set by then. The id
    // is kept so that PlayerPath works before the game is launched.
    Server();
    _preparedId = PrepareSettledPlayer(_options, std::move(record));
}

void Playthrough::StartOnIsland(Value::Map record)
{
    PreparePlayer(std::move(record));
    Launch();
    WaitForIsland();
}

void Playthrough::WaitForIsland()
{
    WaitUntil(
        [] {
            // The order matters: the island's manager is asked for only once its scene is the
            // current one.
            return World::Get().SceneName() == scenes::Island &&
                   IslandBuilder_SceneManager::Instance()->IsInitialized() && !App_Loading::IsLoading();
        },
        "the island is ready", 60);
    Step(2);
}

void Playthrough::Restart(double secondsAway, bool toIsland)
{
    Quit();
    // The clock moves while no game exists, so the next launch meets the whole absence at once.
    Clock::Advance(secondsAway);
    Launch();
    if (toIsland)
        WaitForIsland();
}

void Playthrough::SkipTime(double seconds)
{
    // The clock jumps between losing and regaining focus, so the running game meets the gap as a
    // return from the background. The steps after it let the game react.
    Engine::Get().SetFocus(false);
    Clock::Advance(seconds);
    Engine::Get().SetFocus(true);
    Step(8);
}

std::string Playthrough::PlayerId() const
{
    // The signed-in user wins over the prepared one, which serves while no game runs or nobody is
    // signed in.
    const auto user = _game ? Backend().GetAuth().CurrentUser() : std::nullopt;
    return user ? user->id : _preparedId;
}

std::string Playthrough::PlayerPath(std::string_view path) const
{
    return fmt::format("Players/{}/{}", PlayerId(), path);
}

Picture Playthrough::Screenshot(const std::string& name)
{
    // Taken before the checks, which change texts and window size for a while.
    Picture picture = Stage::Screenshot(name);
    SCOPED_TRACE("In the screenshot " + name);
    for (const Label* label : World::Get().FindAll<Label>())
        CheckLabel(*label);
    CheckEveryLayout(name);
    return picture;
}

// Finds each label whose text has a different counterpart in the other language: by its own id, by
// its exact text, or by a pattern with gaps. Labels that match nothing, or read the same in both,
// are left out.
std::vector<Playthrough::Retelling> Playthrough::OtherLanguage()
{
    using Code = TranslationManager::LanguageCode;
    const Code shown = TranslationManager::Instance()->CurrentLanguageCode;
    // From the game's data as shipped, which a world on a server starts from too.
    static const Value languages = Value::Parse(ReadFile(_backendOptions.gameData).value_or("{}"))
                                       .At("Data")
                                       .At(CloudDatabase::AppDataVersion)
                                       .At(CloudDatabase::AppDataEnv)
                                       .At("Languages");
    const auto table = [&](Code code) { return languages.At(EnumName(code)); };
    // English is paired with French, and any other language with English.
    const Value other = table(shown == Code::EN_US ? Code::FR_FR : Code::EN_US);
    const Value own = table(shown);
    std::map<std::string, std::string, std::less<>> idOf;
    // Where two ids share a text, emplace keeps the first.
    for (const auto& [id, text] : own.Children())
        idOf.emplace(text.AsText(), id);

    // Compiling the patterns is done once per language and shared by all tests of the process.
    static std::map<Code, std::vector<Formatted>> formattedIn;
    if (!formattedIn.contains(shown))
        formattedIn[shown] = FormattedTexts(own);
    // A filled-in text is told again from its id and what was filled in, itself retold where it is one of the texts.
    const auto retellFormatted = [&](const std::string& words) -> std::optional<std::string> {
        const Formatted* best = nullptr;
        std::smatch pieces;
        for (const Formatted& formatted : formattedIn[shown])
        {
            std::smatch match;
            // The cheap comparison spares a regex match that could not win. On a tie the earlier
            // text stays. The pieces point into `words`, which outlives them.
            if ((!best || formatted.fixed > best->fixed) && std::regex_match(words, match, formatted.pattern))
            {
                best = &formatted;
                pieces = match;
            }
        }
        const Value& pattern = best ? other[best->id] : Value();
        if (!pattern.IsText())
            return std::nullopt;
        std::vector<std::string> arguments;
        for (size_t i = 0; i < best->gaps.size(); ++i)
        {
            const auto index = static_cast<size_t>(best->gaps[i]);
            // Gaps may come in any order: for "{1} of {0}" the first piece goes to arguments[1]
            // after growing to two entries, the second to arguments[0].
            arguments.resize(std::max(arguments.size(), index + 1));
            const std::string piece = pieces[i + 1].str();
            const auto known = idOf.find(piece);
            const Value& retold = known != idOf.end() ? other[known->second] : Value();
            arguments[index] = retold.IsText() ? retold.AsText() : piece;
        }
        return text::Fill(pattern.AsText(), arguments);
    };

    std::vector<Retelling> retellings;
    for (Label* label : World::Get().FindAll<Label>())
    {
        const auto* translation = label->GetObject().Get<TranslateObject>();
        const auto found = idOf.find(label->Text());
        const std::string id = translation ? translation->ID_TRANSLATION : found != idOf.end() ? found->second : "";
        // An id without a text in the other language falls through to the patterns below.
        if (const Value& text = other[id]; !id.empty() && text.IsText())
        {
            if (text.AsText() != label->Text())
                retellings.push_back({*label, label->Text(), text.AsText()});
        }
        else if (const auto retold = retellFormatted(label->Text()); retold && *retold != label->Text())
            retellings.push_back({*label, label->Text(), *retold});
    }
    return retellings;
}

// Checks four layouts: the shown and the other language, each at the present size and at the other
// one. Texts and size are put back at the end, so the playthrough goes on undisturbed.
void Playthrough::CheckEveryLayout(const std::string& name)
{
    const Int2 own = ScreenSize();
    const Int2 other = own == WideScreen ? NarrowScreen : WideScreen;
    const std::vector<Retelling> retellings = OtherLanguage();
    const bool isFrench =
        TranslationManager::Instance()->CurrentLanguageCode == TranslationManager::LanguageCode::FR_FR;
    const auto [knownBegin, knownEnd] = KnownFaults().faults.equal_range(name);
    std::set<std::string> seen;
    for (const bool retold : {false, true})
    {
        for (const Retelling& retelling : retellings)
            retelling.label->SetText(retold ? retelling.other : retelling.shown);
        for (const Int2 size : {own, other})
        {
            LayOutAt(size);
            // In a French game the retold pass gives true != true, so "en"; in an English one it
            // gives false != true, so "fr".
            const std::string layout = fmt::format("{}-{}x{}", isFrench != retold ? "fr" : "en", size.x, size.y);
            bool isFaulty = false;
            for (const std::string& fault : FindScreenFaults())
            {
                // Noted before the known ones are skipped, as the check for mended faults needs to
                // see them.
                seen.insert(Unplaced(fault));
                if (std::any_of(knownBegin, knownEnd,
                                [&](const auto& known) { return known.second == Unplaced(fault); }))
                    continue;
                ADD_FAILURE() << "In the " << layout << " layout: " << fault;
                isFaulty = true;
            }
            if (isFaulty && size == own)
                Stage::Screenshot(fmt::format("faults/{}-{}", name, layout));
        }
    }
    for (auto known = knownBegin; known != knownEnd; ++known)
    {
        // A known fault may show in just one of the four layouts. It counts as mended when none
        // has it, unless it is marked as varying.
        if (!seen.contains(known->second) && !KnownFaults().sometimes.contains({known->first, known->second}))
            ADD_FAILURE() << "The known fault is mended, so it goes from known-screen-faults.txt: " << known->second;
    }
    for (const Retelling& retelling : retellings)
        retelling.label->SetText(retelling.shown);
    LayOutAt(own);
}

void Playthrough::WatchAd()
{
    // Waiting for the ad to appear comes first; otherwise the second wait could pass before it has
    // opened.
    WaitFor("HouseAd");
    WaitUntilGone("HouseAd");
}

int Playthrough::CountAnalytics(std::string_view event) const
{
    return static_cast<int>(std::ranges::count_if(platform::Platform::Get().Analytics().Read(),
                                                  [&](const Value& entry) { return entry["event"] == Value(event); }));
}

int Playthrough::TimesPlayed(std::string_view effectId)
{
    return Audio::Get().TimesPlayed(fmt::format("sfx/{}", effectId));
}
} // namespace tov::test
