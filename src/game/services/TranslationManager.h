#pragma once

#include "core/Enum.h"
#include "core/Text.h"
#include "core/Value.h"
#include "game/services/Singleton.h"

#include <unordered_map>

namespace tov
{
class Label;

// Keeps a label on the text of one id, in whatever language is current.
class TranslateObject : public Component
{
public:
    explicit TranslateObject(std::string id = {}) : ID_TRANSLATION(std::move(id)) {}

    // Leaves the label as it is when the id has no text.
    void Refresh();
    void ModifyText(std::string text);

    std::string ID_TRANSLATION;
    // The label on its own object unless set.
    Ref<Label> textComponent;

private:
    void OnEnable() override;
    void OnDisable() override;
};

// The current language and its texts, which come from the database and are cached in a file per language and version.
class TranslationManager : public Singleton<TranslationManager>
{
public:
    enum class LanguageCode
    {
        EN_US,
        FR_FR
    };
    BOOST_DESCRIBE_NESTED_ENUM(LanguageCode, EN_US, FR_FR)

    Task<> Initialize();
    // When changes overlap, the last one chosen wins.
    Task<> ChangeTranslation(int codeIndex);

    // Empty, with a warning, for an id without text.
    std::string GetTranslation(const std::string& id) const;
    bool HasTranslation(const std::string& id) const { return _currentLanguageData.contains(id); }
    int GetIntFromCurrentLanguage() const { return static_cast<int>(CurrentLanguageCode); }

    void RegisterTranslationObject(TranslateObject& object);
    void RemoveTranslationObject(TranslateObject& object);
    void RefreshAllTranslateObjects();

    LanguageCode CurrentLanguageCode = LanguageCode::EN_US;
    // For a device that is neither English nor French.
    int _defaultLanguage = 0;

private:
    void GetPrefLanguage();
    static Task<std::int64_t> GetTranslationVersion();
    // Null when the database has no such language.
    static Task<Value> GetNodeByLanguageCode(LanguageCode code, std::int64_t version);
    void SetTable(const Value& texts);

    std::unordered_map<std::string, std::string> _currentLanguageData;
    std::vector<Ref<TranslateObject>> _allTranslateObjects;
    // The language of the table, which a change under way has not replaced yet.
    LanguageCode _loadedLanguage = LanguageCode::EN_US;
    int _changeCount = 0;
};

// The text of an id, or the id itself when it has none.
std::string Translate(const std::string& id);
// The same, with its "{0}", "{1}"... filled in.
template <class... Args>
std::string Translate(const std::string& id, const Args&... args)
{
    return text::Format(Translate(id), args...);
}

// Sets the label once: to the id's text, else the fallback, else the id. It does not follow a change of language.
void SetTranslatedText(Label& label, const std::string& id, const std::string& fallback = {});
// While a label is listened to, a text of "%%" and an id turns into that id's text.
void StartListening(Label& label);
void StopListening(Label& label);
// Sets the label to the id's text, and keeps it on that id through changes of language.
void KeepTranslated(Label& label, std::string id);
} // namespace tov
