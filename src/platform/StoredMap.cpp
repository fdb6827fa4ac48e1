/*
 * Keeps a Value map in a JSON file, so that callers get an empty map or false instead of an
 * exception from parsing or saving.
 */
#include "platform/StoredMap.h"

#include "core/Files.h"
#include "core/Log.h"

namespace tov::platform
{

Value LoadMap(const std::filesystem::path& file)
{
    const auto json = ReadFile(file);
    if (!json)
        return Value::Map{};
    // Valid JSON that is no object, such as `[1]`, counts as damaged too.
    if (auto map = Value::TryParse(*json); map && map->IsMap())
        return std::move(*map);

    const std::string keptAs = file.string() + ".damaged";
    log::Warning("{} is damaged: it is kept as {}", file.string(), keptAs);
    // With an error code, a failed rename does not throw.
    std::error_code ignored;
    std::filesystem::rename(file, keptAs, ignored);
    return Value::Map{};
}

bool StoreMap(const std::filesystem::path& file, const Value& map)
{
    try
    {
        WriteFileAtomically(file, map.ToJson());
        return true;
    }
    catch (const std::exception& error)
    {
        log::Error("Could not save {}: {}", file.string(), error.what());
        return false;
    }
}

} // namespace tov::platform
