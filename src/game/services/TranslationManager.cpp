/*
 * Loads the texts of one language into a table and hands them to the labels that follow an id. The
 * stored preference picks the language, the version in the database picks the cache file, and that
 * file, or else the database, fills the table. The registered TranslateObjects are then refreshed.
 * They are registered only while enabled; one that is enabled later looks its text up at that
 * moment. The free functions at the end read the same table, and treat a missing manager like an
 * id without text.
 */
#include "game/services/TranslationManager.h"

#include "core/Files.h"
#include "engine/ui/Label.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr const char* LanguagePreference = "LanguageCode";

std::string Lookup(const std::string& id)
{
    return TranslationManager::Exists() ? TranslationManager::Instance()->GetTranslation(id) : std::string();
}

// A file error is logged and goes no further: the texts are already in memory, and without the
// file the next load just reads the database again.
void WriteCache(const std::filesystem::path& path, const Value& texts)
try
{
    WriteFileAtomically(path, texts.ToJson());
}
catch (const std::system_error& error)
{
    log::Error("The translations were not cached: {}", error.what());
}

class PlaceholderTranslator : public Component
{
    // Looks at the label on each late update. "%%shop" becomes the text of "shop", or plain "shop"
    // when there is none; either way the prefix is gone, so the lookup is not repeated on the next
    // frame.
    void OnLateUpdate() override
    {
        Label& label = GetObject().Require<Label>();
        if (!label.Text().starts_with("%%"))
            return;
        log::Info("[TRANSLATION] translation doable");
        SetTranslatedText(label, label.Text().substr(2));
    }
};
} // namespace

void TranslateObject::OnEnable()
{
    if (!textComponent)
        textComponent = GetObject().Require<Label>();
    if (!TranslationManager::Exists())
        return;
    TranslationManager::Instance()->RegisterTranslationObject(*this);
    // Sets the label even when the lookup comes back empty, whereas Refresh would keep the text
    // already there.
    ModifyText(Lookup(ID_TRANSLATION));
}

void TranslateObject::OnDisable()
{
    if (TranslationManager::Exists())
        TranslationManager::Instance()->RemoveTranslationObject(*this);
}

void TranslateObject::Refresh()
{
    if (std::string text = Lookup(ID_TRANSLATION); !text.empty())
        ModifyText(std::move(text));
}

void TranslateObject::ModifyText(std::string text)
{
    (textComponent ? *textComponent : GetObject().Require<Label>()).SetText(std::move(text));
}

Task<> TranslationManager::Initialize()
{
    // The preference comes first, because CurrentLanguageCode decides which cache file and which
    // node are read below.
    GetPrefLanguage();
    _loadedLanguage = CurrentLanguageCode;
    SetTable(co_await GetNodeByLanguageCode(CurrentLanguageCode, co_await GetTranslationVersion()));
    RefreshAllTranslateObjects();
}

// The first run stores a choice, so later runs no longer depend on the device's language. A device
// set to "de" stores _defaultLanguage. When read back, 1 is French and any other number is
// English.
void TranslationManager::GetPrefLanguage()
{
    if (!platform::Prefs().Has(LanguagePreference))
    {
        const std::string& device = platform::Platform::Get().Device().language;
        platform::Prefs().SetInt(LanguagePreference, device == "fr" ? 1 : device == "en" ? 0 : _defaultLanguage);
    }
    CurrentLanguageCode = platform::Prefs().GetInt(LanguagePreference) == 1 ? LanguageCode::FR_FR : LanguageCode::EN_US;
}

Task<std::int64_t> TranslationManager::GetTranslationVersion()
{
    const Snapshot version = co_await CloudDatabase::GetValueAsync(DatabaseNode::Language, "version");
    // A missing or non-integer version counts as 0, which still makes a valid cache name.
    if (!version.GetValue().IsInteger())
        co_return 0;
    log::Info("Trad version => {}", version.GetValue().AsInt64());
    co_return version.GetValue().AsInt64();
}

Task<Value> TranslationManager::GetNodeByLanguageCode(LanguageCode code, std::int64_t version)
{
    // The version is part of the name, as in "traductions_FR_FR_12.json", so a new version misses
    // the old file and goes to the database.
    const auto cache =
        platform::Platform::Get().DataFolder() / fmt::format("traductions_{}_{}.json", EnumName(code), version);
    // Only a map counts as a hit. A file that is missing, damaged or of another shape falls
    // through to the database.
    if (auto cached = Value::TryParse(ReadFile(cache).value_or("")); cached && cached->IsMap())
        co_return std::move(*cached);

    // Only a language that exists is cached, so an absent one is asked for again next time.
    const Snapshot language = co_await CloudDatabase::GetValueAsync(DatabaseNode::Language, EnumName(code));
    if (language.Exists())
    {
        log::Info("Language received with {} entries.", language.ChildCount());
        WriteCache(cache, language.GetValue());
    }
    co_return language.GetValue();
}

void TranslationManager::SetTable(const Value& texts)
{
    // Null means that the language was not found; the table then keeps the texts it had.
    if (texts.IsNull())
        return;
    _currentLanguageData.clear();
    for (const auto& [id, text] : texts.Children())
        _currentLanguageData.emplace(id, text.AsText());
}

Task<> TranslationManager::ChangeTranslation(int codeIndex)
{
    // Numbers this change so that it can tell, after waiting, whether a newer one has begun. If
    // change 1 is still loading when change 2 starts, the count is 2, and change 1 leaves without
    // touching the table.
    const int change = ++_changeCount;
    const auto code = CurrentLanguageCode = static_cast<LanguageCode>(codeIndex);
    try
    {
        const Value texts = co_await GetNodeByLanguageCode(code, co_await GetTranslationVersion());
        if (change != _changeCount)
            co_return;
        SetTable(texts);
    }
    catch (const std::exception&)
    {
        // Only the newest change may roll back. It returns to the language of the table and not to
        // the previous CurrentLanguageCode, which may belong to a change that never finished.
        if (change == _changeCount)
            CurrentLanguageCode = _loadedLanguage;
        throw;
    }
    // Reached only by the newest change, once its load has succeeded, so a failed or overtaken
    // choice is never stored as the preference.
    _loadedLanguage = code;
    RefreshAllTranslateObjects();
    platform::Prefs().SetInt(LanguagePreference, codeIndex);
    App_Broadcast::Broadcast(BroadcastType::onLanguageUpdate);
    log::Info("Language Pref save: {}", codeIndex);
}

std::string TranslationManager::GetTranslation(const std::string& id) const
{
    if (const auto entry = _currentLanguageData.find(id); entry != _currentLanguageData.end())
        return entry->second;
    if (id.empty())
        log::Warning("Translation id not set : ");
    else
        log::Warning("404 Translation Not Found :: Traduction id {} can't be found", id);
    return {};
}

void TranslationManager::RegisterTranslationObject(TranslateObject& object)
{
    // Registering twice has no effect, so one removal is enough.
    if (std::ranges::find(_allTranslateObjects, Ref(object)) == _allTranslateObjects.end())
        _allTranslateObjects.emplace_back(object);
}

void TranslationManager::RemoveTranslationObject(TranslateObject& object)
{
    std::erase(_allTranslateObjects, Ref(object));
}

void TranslationManager::RefreshAllTranslateObjects()
{
    for (const Ref<TranslateObject>& object : _allTranslateObjects)
    {
        if (HasTranslation(object->ID_TRANSLATION))
            object->Refresh();
        else
            log::Warning("Translation Not Found For Text {}", object->ID_TRANSLATION);
    }
}

std::string Translate(const std::string& id)
{
    const std::string text = Lookup(id);
    return text.empty() ? id : text;
}

void SetTranslatedText(Label& label, const std::string& id, const std::string& fallback)
{
    const std::string text = Lookup(id);
    label.SetText(!text.empty() ? text : !fallback.empty() ? fallback : id);
}

void StartListening(Label& label)
{
    label.GetObject().GetOrAdd<PlaceholderTranslator>().SetEnabled(true);
}

void StopListening(Label& label)
{
    label.GetObject().GetOrAdd<PlaceholderTranslator>().SetEnabled(false);
}

void KeepTranslated(Label& label, std::string id)
{
    const BuildScope scope;
    TranslateObject& translation = label.GetObject().GetOrAdd<TranslateObject>();
    translation.ID_TRANSLATION = std::move(id);
    // An object that is already live was enabled with its earlier id, so the new one has to be
    // shown by hand.
    if (translation.IsLive())
        translation.Refresh();
}
} // namespace tov
