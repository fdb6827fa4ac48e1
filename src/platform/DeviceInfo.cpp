/*
 * Finds the device's stored id, making one when needed, and the player's language. The language
 * given by the caller wins over the environment's, and both go through the same reduction to two
 * letters.
 */
#include "platform/DeviceInfo.h"

#include "core/Files.h"
#include "core/Text.h"
#include "platform/Secrets.h"

#include <cstdlib>

namespace tov::platform
{
namespace
{

std::string LoadId(const std::filesystem::path& file)
{
    constexpr size_t IdBytes = 16;
    // A missing or malformed file counts as no id, so a fresh one replaces it.
    std::string id = text::Trim(ReadFile(file).value_or(""));
    // The id becomes a database key, so nothing but our own form will do.
    if (id.size() == 2 * IdBytes && id.find_first_not_of("0123456789abcdef") == std::string::npos)
        return id;
    id = RandomHex(IdBytes);
    WriteFileAtomically(file, id + "\n");
    return id;
}

std::string_view SystemLocale()
{
    // The first variable that is set and not empty wins.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* locale = std::getenv(variable);
        if (locale && *locale)
            return locale;
    }
    return {};
}

} // namespace

DeviceInfo DeviceInfo::Load(const std::filesystem::path& dataFolder, std::string_view language)
{
    return {LoadId(dataFolder / "device-id"), LanguageOfLocale(language.empty() ? SystemLocale() : language)};
}

std::string LanguageOfLocale(std::string_view locale)
{
    // The colon cuts lists such as "fr:en" down to "fr"; "C.UTF-8" leaves "C", which is not two
    // letters and so becomes "en".
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.:@"));
    return code.size() == 2 ? text::ToLower(code) : "en";
}

} // namespace tov::platform
