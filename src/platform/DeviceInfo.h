#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tov::platform
{

// What identifies this device.
struct DeviceInfo
{
    std::string id;       // 32 random hexadecimal digits, made on first use and kept in the data folder.
    std::string language; // A two-letter code such as "fr".

    // An empty `language` stands for the system's. Throws when a new id cannot be stored.
    static DeviceInfo Load(const std::filesystem::path& dataFolder, std::string_view language);
};

// The two-letter code in a locale name such as "fr_CA.UTF-8"; "en" when it has none.
std::string LanguageOfLocale(std::string_view locale);

} // namespace tov::platform
