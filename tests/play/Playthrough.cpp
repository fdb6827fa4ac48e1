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

#include <set>
#include <thread>

namespace tov::test
{
namespace
{
bool IsRawId(const std::string& words)
{
    const auto isIdCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text::Contains(words, "_") && std::ranges::all_of(words, isIdCharacter);
}

void CheckLabel(const Label& label)
{
    const Object& object = label.GetObject();
    const Canvas* canvas = label.GetRect().GetCanvas();
    if (!label.IsLive() || !canvas || !canvas->IsShown() || Group::OpacityOf(object) < 0.5f ||
        !Screen::Area().Overlaps(label.GetRect().ScreenBox()))
        return;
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
    const size_t at = fault.rfind(" at x ");
    return at == std::string::npos ? fault : fault.substr(0, at);
}

// Faults seen and not yet mended, by screenshot: they are told apart from new ones, and must go once mended.
const std::multimap<std::string, std::string>& KnownFaults()
{
    static const std::multimap<std::string, std::string> known = [] {
        std::multimap<std::string, std::string> faults;
        for (const std::string& line : text::Split(ReadFile(TOVARIA_KNOWN_SCREEN_FAULTS).value_or(""), '\n'))
        {
            const auto parts = text::Split(line, '|');
            if (!line.starts_with('#') && parts.size() == 2)
                faults.emplace(text::Trim(parts[0]), text::Trim(parts[1]));
        }
        return faults;
    }();
    return known;
}
} // namespace

// A label that shows one of the game's texts, with that text in the other language.
struct Playthrough::Retelling
{
    Ref<Label> label;
    std::string shown;
    std::string other;
};

Playthrough::Playthrough() : _backendOptions(Game::LocalBackend(_folder.Path() / "backend", {}))
{
    _backendOptions.seed = 1;
    _backendOptions.cheapPasswords = true;
    _backendOptions.durable = false;

    const char* language = std::getenv("TOVARIA_LANGUAGE");
    _options.dataFolder = _folder.Path() / "device";
    _options.platform.language = language ? language : "en";
    _options.platform.launcher = [this](const std::string& address) {
        _openedAddresses.push_back(address);
        return true;
    };
}

Playthrough::~Playthrough()
{
    if (HasFailure() && _game)
    {
        const auto& info = *testing::UnitTest::GetInstance()->current_test_info();
        Stage::Screenshot(fmt::format("failures/{}", text::Replace(info.name(), "/", "-")));
    }
    Quit();
}

backend::EmbeddedBackend& Playthrough::Server()
{
    if (!_options.embedded)
        _options.embedded =
            std::make_shared<backend::EmbeddedBackend>(_backendOptions, backend::EmbeddedBackend::Mode::Pumped);
    return *_options.embedded;
}

void Playthrough::Launch()
{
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

void Playthrough::Quit()
{
    _game.reset();
    StopEngine();
}

void Playthrough::PreparePlayer(Value::Map record)
{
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
            return World::Get().SceneName() == scenes::Island &&
                   IslandBuilder_SceneManager::Instance()->IsInitialized() && !App_Loading::IsLoading();
        },
        "the island is ready", 60);
    Step(2);
}

void Playthrough::Restart(double secondsAway, bool toIsland)
{
    Quit();
    Clock::Advance(secondsAway);
    Launch();
    if (toIsland)
        WaitForIsland();
}

void Playthrough::SkipTime(double seconds)
{
    Engine::Get().SetFocus(false);
    Clock::Advance(seconds);
    Engine::Get().SetFocus(true);
    Step(8);
}

std::string Playthrough::PlayerId() const
{
    const auto user = _game ? Backend().GetAuth().CurrentUser() : std::nullopt;
    return user ? user->id : _preparedId;
}

std::string Playthrough::PlayerPath(std::string_view path) const
{
    return fmt::format("Players/{}/{}", PlayerId(), path);
}

Picture Playthrough::Screenshot(const std::string& name)
{
    Picture picture = Stage::Screenshot(name);
    SCOPED_TRACE("In the screenshot " + name);
    for (const Label* label : World::Get().FindAll<Label>())
        CheckLabel(*label);
    CheckEveryLayout(name);
    return picture;
}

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
    const Value other = table(shown == Code::EN_US ? Code::FR_FR : Code::EN_US);
    const Value own = table(shown);
    std::map<std::string, std::string, std::less<>> idOf;
    for (const auto& [id, text] : own.Children())
        idOf.emplace(text.AsText(), id);

    std::vector<Retelling> retellings;
    for (Label* label : World::Get().FindAll<Label>())
    {
        const auto* translation = label->GetObject().Get<TranslateObject>();
        const auto found = idOf.find(label->Text());
        const std::string id = translation ? translation->ID_TRANSLATION : found != idOf.end() ? found->second : "";
        if (const Value& text = other[id]; !id.empty() && text.IsText() && text.AsText() != label->Text())
            retellings.push_back({*label, label->Text(), text.AsText()});
    }
    return retellings;
}

void Playthrough::CheckEveryLayout(const std::string& name)
{
    const Int2 own = ScreenSize();
    const Int2 other = own == WideScreen ? NarrowScreen : WideScreen;
    const std::vector<Retelling> retellings = OtherLanguage();
    const bool isFrench =
        TranslationManager::Instance()->CurrentLanguageCode == TranslationManager::LanguageCode::FR_FR;
    const auto [knownBegin, knownEnd] = KnownFaults().equal_range(name);
    std::set<std::string> seen;
    for (const bool retold : {false, true})
    {
        for (const Retelling& retelling : retellings)
            retelling.label->SetText(retold ? retelling.other : retelling.shown);
        for (const Int2 size : {own, other})
        {
            LayOutAt(size);
            const std::string layout = fmt::format("{}-{}x{}", isFrench != retold ? "fr" : "en", size.x, size.y);
            bool isFaulty = false;
            for (const std::string& fault : FindScreenFaults())
            {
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
        if (!seen.contains(known->second))
            ADD_FAILURE() << "The known fault is mended, so it goes from known-screen-faults.txt: " << known->second;
    }
    for (const Retelling& retelling : retellings)
        retelling.label->SetText(retelling.shown);
    LayOutAt(own);
}

void Playthrough::WatchAd()
{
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
