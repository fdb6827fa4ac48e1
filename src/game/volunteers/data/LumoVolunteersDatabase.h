#pragma once

#include "backend/client/Snapshot.h"
#include "core/Value.h"
#include "engine/scene/Component.h"
#include "game/player/EnumManager.h"
#include "game/services/CloudDatabase.h"

#include <filesystem>
#include <optional>

namespace tov
{
// The volunteers' two kinds of data: the template that all players share (task kinds, centers, the xp thresholds of
// center levels, volunteers), kept on the device for as long as its version holds, and the image of the player's
// record at start-up, from which the model objects are built. It also says whether a write flow of the feature runs.
class LumoVolunteersDatabase : public Component
{
public:
    using EcologicalType = EnumManager::EcologicalType;

    static constexpr const char* DATABASE_PATH_LUMO_VOLUNTEERS = "Lumo_Volunteers";
    static constexpr const char* DATABASE_PATH_VOLUNTEERS = "Volunteers";
    static constexpr const char* DATABASE_PATH_TASKS = "Tasks";
    static constexpr const char* DATABASE_PATH_CENTERS = "Centers";
    static constexpr const char* DATABASE_PATH_XPCENTERS = "CenterXpRequiredByLevel";
    static constexpr const char* DATABASE_CENTER_COLLECTABLE_ID = "volunteers_center";

    // Held by a write flow for as long as it runs, whichever way it ends. The feature is busy while any is held.
    class Processing
    {
    public:
        explicit Processing(LumoVolunteersDatabase& database);
        Processing(Processing&& other) noexcept : _database(std::exchange(other._database, {})) {}
        Processing(const Processing&) = delete;
        Processing& operator=(const Processing&) = delete;
        ~Processing();

    private:
        Ref<LumoVolunteersDatabase> _database;
    };

    // The one of the running application.
    static Ref<LumoVolunteersDatabase> Current();

    Task<> Initialize() { return FetchDatabase(); }
    Task<> FetchDatabase();

    // 0 when nothing is stored there.
    static Task<int> GetDatabaseVersion(DatabaseNode node, std::string path);
    // The tree at the path, from the device's copy when it has that version. Null when the database has nothing there.
    Task<Value> GetDataBase(int version, DatabaseNode node, std::string path);

    // Looks a "/"-separated path up in the template, or in `data`. A path that leads nowhere is logged.
    bool TryGetValueAtPath(std::string_view keyPath, Value& value) const;
    // A dictionary of the template, or none with an error that names `what` when it is missing or not one.
    std::optional<Value> TemplateDictionary(std::string_view keyPath, std::string_view what) const;
    static bool TryGetValueAtPath(std::string_view keyPath, const Value& data, Value& value);

    // What a center's or a volunteer's template record says: its cause, or that it is left out (logged), or that it
    // lacks a field, which stops the loading of all later records.
    struct CauseRecord
    {
        enum class Verdict
        {
            Use,
            Skip,
            Stop
        } verdict;
        EcologicalType type = EcologicalType::None;
    };
    static CauseRecord ReadCauseRecord(std::string_view what, const std::string& key, const Value& node);

    static std::string GetPrefixByType(EcologicalType type);
    static std::string GetPrefixBiotopeByType(EcologicalType type);

    const Value& DataTemplate() const { return _dataTemplate; }
    // Empty when the player's record could not be read: then the feature stays closed until the next start.
    const std::optional<Snapshot>& PlayerVolunteerDataSnapshot() const { return _playerVolunteerDataSnapshot; }
    // The player's record of one task, volunteer or center ("Tasks", "Volunteers" or "Centers"); absent when there is
    // none. The snapshot must have been read.
    const Value& PlayerRecord(std::string_view folder, std::string_view key) const;

    bool IsDataProcessing() const { return _runningFlows > 0; }
    Processing MarkProcessing() { return Processing(*this); }

    // Where the template is kept on this device, and the preference that holds its version.
    static std::filesystem::path CacheFile();
    static std::string CacheVersionKey();

private:
    Value _dataTemplate = Value::Map{};
    std::optional<Snapshot> _playerVolunteerDataSnapshot;
    int _runningFlows = 0;
};

// Whether the volunteers are busy with a write flow, and the mark that such a flow holds.
bool IsVolunteersDataProcessing();
std::optional<LumoVolunteersDatabase::Processing> MarkVolunteersProcessing();
} // namespace tov
