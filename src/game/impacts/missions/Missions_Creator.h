#pragma once

#include "backend/client/Snapshot.h"
#include "engine/scene/Component.h"
#include "game/impacts/missions/Missions_MissionTracker.h"

namespace tov
{
// Loads the missions and the player's progress, offers new missions as the level rises, and draws each day's dailies.
class Missions_Creator : public Component
{
public:
    static constexpr int MaxRunningDailies = 4;
    static constexpr int FirstDailyLevel = 5;
    static constexpr std::int64_t DayMilliseconds = 86'400'000;

    // In whole days since 1970 on the server's clock: a new one starts at 00:00 UTC.
    static std::int64_t Today();
    // Whether progress stored under that data version can be kept. Nothing when the text is no version.
    static std::optional<bool> IsCompatibleVersion(std::string_view version);

    Task<> Initialize();
    void RefreshTrackers(int level);
    Task<> TryResetDailies();

    const std::vector<MissionPtr>& Missions() const { return _missions; }
    // In the order in which they were loaded or added.
    std::vector<Ref<Missions_MissionTracker>> Trackers() const;
    Ref<Missions_MissionTracker> FindTracker(std::string_view missionId) const;
    // The day of the last draw.
    std::int64_t LastTimeStamp() const { return _lastTimestamp; }
    std::vector<MissionPtr> GetAvailableDaylies() const;
    // "all", "recurrent" or "daily"; any other filter counts nothing.
    int GetRunningMissionsCountWithFilter(std::string_view type) const;
    int CountClaimable() const;

private:
    Task<> GetServerData();
    Task<> LoadMissions();
    void CreateAndAddTrackerFormDS(const backend::Snapshot& record);
    void UpdateDescriptions();

    void SetNewAchievTrackers();
    Task<> RemoveDailies();
    void SetNewDailyTrackers();
    void CreateAndAddNewTracker(const MissionPtr& mission);
    void AddOrUpdateTrackerToList(std::unique_ptr<Missions_MissionTracker> tracker);

    std::vector<MissionPtr> _missions;
    std::vector<std::unique_ptr<Missions_MissionTracker>> _trackers;
    std::int64_t _lastTimestamp = 0;
};
} // namespace tov
