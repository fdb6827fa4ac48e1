/*
 * Loads the volunteers' template and the player's record, and answers lookups by path in the
 * template. FetchDatabase first asks for the stored version; GetDataBase then takes the device's
 * file when the preference holds the same number, and otherwise downloads the tree and renews
 * both. A failed load is logged, not passed on, so readers must cope with an empty template or an
 * absent snapshot. Apart from the data, a counter raised and lowered by the Processing marks tells
 * whether a write flow is running.
 */
#include "game/volunteers/data/LumoVolunteersDatabase.h"

#include "core/Files.h"
#include "game/volunteers/LumoVolunteersManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
// The device's copy, or nothing when it is missing or no tree of keys.
std::optional<Value> ReadCache()
{
    const std::optional<std::string> text = ReadFile(LumoVolunteersDatabase::CacheFile());
    if (!text)
        return std::nullopt;
    std::optional<Value> cached = Value::TryParse(*text);
    if (!cached || !cached->IsMap())
    {
        log::Warning("The volunteers' copy on this device is damaged; it is read again");
        return std::nullopt;
    }
    return cached;
}

void WriteCache(const Value& tree, int version)
try
{
    // The file goes first: if writing it throws, the preference keeps its old number and does not
    // vouch for a tree that was not stored.
    WriteFileAtomically(LumoVolunteersDatabase::CacheFile(), tree.ToJson());
    platform::Prefs().SetInt(LumoVolunteersDatabase::CacheVersionKey(), version);
}
catch (const std::system_error& error)
{
    // A failed write costs no more than another download later, since GetDataBase still returns
    // the tree it has just read.
    log::Warning("The volunteers were not kept on this device: {}", error.what());
}
} // namespace

LumoVolunteersDatabase::Processing::Processing(LumoVolunteersDatabase& database) : _database(database)
{
    // A count and not a flag, because flows may overlap: with two marks held, the end of the first
    // leaves 1, and the feature is still busy.
    ++database._runningFlows;
}

LumoVolunteersDatabase::Processing::~Processing()
{
    // A mark that was moved from holds no database, so one flow lowers the count once, however
    // often its mark was handed on.
    if (_database)
        --_database->_runningFlows;
}

Ref<LumoVolunteersDatabase> LumoVolunteersDatabase::Current()
{
    if (!LumoVolunteersManager::Exists())
        return nullptr;
    return LumoVolunteersManager::Instance()->Database();
}

std::filesystem::path LumoVolunteersDatabase::CacheFile()
{
    // Gives "Data_Lumo_Volunteers.json" in the platform's data folder; the preference has the same
    // name without the ending.
    return platform::Platform::Get().DataFolder() / (CacheVersionKey() + ".json");
}

std::string LumoVolunteersDatabase::CacheVersionKey()
{
    return std::string("Data_") + DATABASE_PATH_LUMO_VOLUNTEERS;
}

Task<> LumoVolunteersDatabase::FetchDatabase()
{
    try
    {
        const int version = co_await GetDatabaseVersion(DatabaseNode::Data, DATABASE_PATH_LUMO_VOLUNTEERS);
        // A null result, when the database has no tree, leaves the template as it was: at first an
        // empty map, in which lookups fail in an orderly way.
        if (Value tree = co_await GetDataBase(version, DatabaseNode::Data, DATABASE_PATH_LUMO_VOLUNTEERS); tree.IsMap())
            _dataTemplate = std::move(tree);
        // Read last, so an exception in either step before it also leaves the player's snapshot
        // unset.
        _playerVolunteerDataSnapshot =
            co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, DATABASE_PATH_LUMO_VOLUNTEERS);
    }
    catch (const std::exception& error)
    {
        log::Error("The volunteers could not be loaded: {}", error.what());
    }
}

Task<int> LumoVolunteersDatabase::GetDatabaseVersion(DatabaseNode node, std::string path)
{
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(node, path + "/version");
    const int version = stored.GetValue().AsInt();
    log::Info("{}version => {}", path, version);
    co_return version;
}

Task<Value> LumoVolunteersDatabase::GetDataBase(int version, DatabaseNode node, std::string path)
{
    // A device without the preference counts as version 0, which also matches a database without a
    // version; ReadCache then decides, and a missing or damaged file leads on to the download.
    // File and preference do not depend on `node` or `path`, so there is room for one tree.
    if (platform::Prefs().GetInt(CacheVersionKey(), 0) == version)
        if (std::optional<Value> cached = ReadCache())
            co_return std::move(*cached);

    const Snapshot stored = co_await CloudDatabase::GetValueAsync(node, path);
    if (!stored.Exists())
        co_return Value();
    // Thrown before WriteCache, so a plain value does not replace the copy on the device.
    if (!stored.GetValue().IsMap())
        throw ValueError(fmt::format("{} holds no tree of keys", path));
    log::Info("Data {} with {} entries.", CacheFile().filename().string(), stored.ChildCount());
    WriteCache(stored.GetValue(), version);
    co_return stored.GetValue();
}

bool LumoVolunteersDatabase::TryGetValueAtPath(std::string_view keyPath, Value& value) const
{
    return TryGetValueAtPath(keyPath, _dataTemplate, value);
}

bool LumoVolunteersDatabase::TryGetValueAtPath(std::string_view keyPath, const Value& data, Value& value)
{
    // Cleared first, so that a failed lookup leaves null and not an earlier result. For the same
    // reason `value` must not be part of `data`.
    value = Value();
    const std::vector<std::string> segments = text::Split(keyPath, '/');
    const Value* node = &data;
    // Every segment but the last must lead to a map. For "Centers/a/type", "Centers" and "a" are
    // checked here, while "type" may hold any kind of value except null.
    for (std::size_t index = 0; index + 1 < segments.size(); ++index)
    {
        node = &(*node)[segments[index]];
        if (!node->IsMap())
        {
            log::Error("Path seams to not work before last line : {}", segments[index]);
            return false;
        }
    }
    const Value& last = (*node)[segments.back()];
    if (last.IsNull())
    {
        log::Error("Path seams to not work at last line : {}", segments.back());
        return false;
    }
    value = last;
    return true;
}

std::string LumoVolunteersDatabase::GetPrefixByType(EcologicalType type)
{
    switch (type)
    {
    case EcologicalType::abeilles: return "abe";
    case EcologicalType::animaux: return "ani";
    case EcologicalType::dechets: return "dec";
    case EcologicalType::reforestation: return "ref";
    // A type outside the four causes gives the text "None", not an empty one.
    default: return "None";
    }
}

std::string LumoVolunteersDatabase::GetPrefixBiotopeByType(EcologicalType type)
{
    switch (type)
    {
    case EcologicalType::abeilles: return "her";
    case EcologicalType::animaux: return "nes";
    case EcologicalType::dechets: return "rie";
    case EcologicalType::reforestation: return "ret";
    default: return "None";
    }
}

bool IsVolunteersDataProcessing()
{
    const Ref<LumoVolunteersDatabase> database = LumoVolunteersDatabase::Current();
    // Without a manager there is no database, and the answer is "not busy".
    return database && database->IsDataProcessing();
}

std::optional<LumoVolunteersDatabase::Processing> MarkVolunteersProcessing()
{
    const Ref<LumoVolunteersDatabase> database = LumoVolunteersDatabase::Current();
    if (!database)
        return std::nullopt;
    // The caller must keep the result for as long as its flow runs; dropping it lowers the count
    // at once.
    return database->MarkProcessing();
}
std::optional<Value> LumoVolunteersDatabase::TemplateDictionary(std::string_view keyPath, std::string_view what) const
{
    Value found;
    if (!TryGetValueAtPath(keyPath, found))
    {
        log::Error("Path from {} is in wrong format", what);
        return std::nullopt;
    }
    // The lookup accepts a plain value at the last segment, so the kind is checked separately.
    if (!found.IsMap())
    {
        log::Error("Dictionnary from {} is in wrong format", what);
        return std::nullopt;
    }
    return found;
}

const Value& LumoVolunteersDatabase::PlayerRecord(std::string_view folder, std::string_view key) const
{
    return _playerVolunteerDataSnapshot->Child(fmt::format("{}/{}", folder, key)).GetValue();
}

LumoVolunteersDatabase::CauseRecord LumoVolunteersDatabase::ReadCauseRecord(std::string_view what,
                                                                            const std::string& key, const Value& node)
{
    if (!node.IsMap())
    {
        log::Error("Broken Node from tasks {} is not a dictionnary", key);
        return {CauseRecord::Verdict::Skip};
    }
    // Checked before either field is used. A missing field gives Stop, unlike an unknown cause
    // below, which costs just this one record.
    for (const char* field : {"unlockLevel", "type"})
        if (!node.Has(field))
        {
            log::Error("Broken Node from tasks {} at {}", key, field);
            return {CauseRecord::Verdict::Stop};
        }
    const std::optional<EcologicalType> type = ParseEnum<EcologicalType>(node["type"].AsText());
    if (!type || *type == EcologicalType::None)
    {
        log::Error("The {} {} has the unknown cause \"{}\", and is left out", what, key, node["type"].AsText());
        return {CauseRecord::Verdict::Skip};
    }
    return {CauseRecord::Verdict::Use, *type};
}

} // namespace tov
