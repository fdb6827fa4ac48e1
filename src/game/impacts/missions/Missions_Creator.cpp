/*
 * Keeps the list of missions and one tracker for each mission the player has been given, in memory
 * and in the player's record. Initialize loads the missions, then the stored trackers, then offers
 * what the level allows. Achievements are added once and stay, while dailies are removed and drawn
 * again when the day number passes the one stored at the last draw. A rise in level runs the same
 * two steps through RefreshTrackers. New trackers go through AddOrUpdateTrackerToList, which also
 * writes them to the database.
 */
#include "game/impacts/missions/Missions_Creator.h"

#include "core/Random.h"
#include "core/Text.h"
#include "game/app/data/ClockManager.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
// False makes GetServerData wipe the stored progress. A record without a version, as a new player
// has, is refused quietly, while an unreadable version is logged too.
bool CanKeep(const Snapshot& state)
{
    if (!state.HasChild("version"))
        return false;
    const std::optional<bool> isCompatible =
        Missions_Creator::IsCompatibleVersion(state.GetValue()["version"].AsText());
    if (!isCompatible)
        log::Error("Problem with the versioning of the mission, should reset");
    return isCompatible.value_or(false);
}
} // namespace

std::int64_t Missions_Creator::Today()
{
    // The division drops the time of day: 86,399,999 ms gives day 0 and 86,400,000 ms gives day 1.
    return ClockManager::GetUnixTimeWithServerOffset() / DayMilliseconds;
}

std::optional<bool> Missions_Creator::IsCompatibleVersion(std::string_view version)
{
    constexpr int OldestCompatible = 152;
    // Parts after the third are ignored, and fewer than three make the text no version. The first
    // three are joined as digits: 1_5_2 becomes 152 and is kept, 1_5_1 becomes 151 and is not.
    const std::vector<std::string> parts = text::Split(version, '_');
    const std::optional<int> patch = parts.size() < 3 ? std::nullopt : text::ParseInt(parts[2]);
    if (!patch)
        return std::nullopt;
    // A two-digit patch counts as its first digit: 1_5_12 reads as 151.
    const std::optional<int> number =
        text::ParseInt(parts[0] + parts[1] + std::to_string(*patch >= 10 ? *patch / 10 : *patch));
    if (!number)
        return std::nullopt;
    return *number >= OldestCompatible;
}

Task<> Missions_Creator::Initialize()
{
    ListenWhileEnabled(LevelUpController::OnLevelChanged, &Missions_Creator::RefreshTrackers);
    ListenWhileEnabled(App_Broadcast::OnLanguageUpdate, &Missions_Creator::UpdateDescriptions);
    // The stored trackers must be in place before new ones are offered. Otherwise each achievement
    // would seem new, and its stored progress would be overwritten with zeros.
    co_await GetServerData();
    SetNewAchievTrackers();
    if (PlayerLevel() >= FirstDailyLevel)
        co_await TryResetDailies();
}

Task<> Missions_Creator::GetServerData()
{
    // Comes first because each stored tracker is matched to a loaded mission by its id.
    co_await LoadMissions();
    Snapshot state = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "missions");
    if (!CanKeep(state))
    {
        // The null removes all trackers, and day 0 makes the next TryResetDailies draw at once.
        // The day of the last claimed chest, under missions/reward, is not among the keys written.
        co_await CloudDatabase::UpdateChildrenAsync(
            DatabaseNode::Player, "missions",
            {{"trackers", nullptr}, {"version", AppManager::AppDataVersion}, {"lastTimestamp", 0}});
        state = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "missions");
        // Level 0 is below FirstDailyLevel, so only achievements are added here. The state was
        // read again before this call, so the loop below does not meet these new trackers and add
        // them twice.
        RefreshTrackers(0);
    }
    for (const Snapshot& record : state.Child("trackers").Children())
        CreateAndAddTrackerFormDS(record);
    _lastTimestamp = state.GetValue()["lastTimestamp"].AsInt64();
}

Task<> Missions_Creator::LoadMissions()
{
    const Snapshot data = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Missions");
    for (const Snapshot& record : data.Child("Items").Children())
    {
        // Caught per record, so one broken mission costs only itself and the others still load.
        try
        {
            _missions.push_back(
                std::make_shared<Missions_Mission>(Missions_Mission::Read(record.Key(), record.GetValue())));
        }
        catch (const ValueError& error)
        {
            log::Error("Skipping the broken mission {}: {}", record.Key(), error.what());
        }
    }
    UpdateDescriptions();
    log::Info("MISSIONS DEBUG _missions count = {}", _missions.size());
}

void Missions_Creator::CreateAndAddTrackerFormDS(const Snapshot& record)
{
    const Value& stored = record.GetValue();
    const auto mission = std::ranges::find(_missions, record.Key(), &Missions_Mission::Id);
    const std::optional<bool> isRunning = stored["isRunning"].TryBool();
    // A skipped record leaves its mission without a tracker, so an achievement may then be offered
    // afresh from zero.
    if (mission == _missions.end() || !isRunning)
    {
        log::Error("Broken mission node {}", record.Key());
        return;
    }
    _trackers.push_back(std::make_unique<Missions_MissionTracker>(
        *mission, *isRunning, stored["currentObjectif"].AsInt(), stored["iteration"].AsInt()));
}

void Missions_Creator::UpdateDescriptions()
{
    for (const MissionPtr& mission : _missions)
        mission->UpdateDescription();
}

// The list is a copy, but the trackers still belong to _trackers: a reference kept across frames
// can outlive its tracker when the dailies are removed.
std::vector<Ref<Missions_MissionTracker>> Missions_Creator::Trackers() const
{
    std::vector<Ref<Missions_MissionTracker>> trackers;
    for (const auto& tracker : _trackers)
        trackers.emplace_back(*tracker);
    return trackers;
}

Ref<Missions_MissionTracker> Missions_Creator::FindTracker(std::string_view missionId) const
{
    const auto found = std::ranges::find(_trackers, missionId, &Missions_MissionTracker::MissionId);
    return found == _trackers.end() ? nullptr : found->get();
}

int Missions_Creator::GetRunningMissionsCountWithFilter(std::string_view type) const
{
    if (type != "all" && type != "recurrent" && type != "daily")
        return 0;
    return static_cast<int>(std::ranges::count_if(_trackers, [type](const auto& tracker) {
        return tracker->IsRunning && (type == "all" || type == EnumName(tracker->MissionRef->Type));
    }));
}

int Missions_Creator::CountClaimable() const
{
    // ClaimableMissions asks for this on each update, so it should stay a plain scan of the list.
    return static_cast<int>(std::ranges::count_if(_trackers, &Missions_MissionTracker::IsClaimable));
}

void Missions_Creator::RefreshTrackers(int level)
{
    log::Info("MISSIONS DEBUG RefreshTrackers");
    SetNewAchievTrackers();
    // The draw is not awaited, so it may finish after this method returns. Below FirstDailyLevel
    // no draw sets _lastTimestamp, so a player who first reaches that level gets dailies at once.
    if (level >= FirstDailyLevel)
        TryResetDailies();
}

void Missions_Creator::SetNewAchievTrackers()
{
    log::Info("MISSIONS DEBUG SetNewAchievTrackers");
    std::vector<MissionPtr> available;
    // A tracker that no longer runs still counts as held, so a finished achievement is not offered
    // again.
    for (const MissionPtr& mission : _missions)
        if (!mission->IsDaily() && mission->Level <= PlayerLevel() && !FindTracker(mission->Id))
            available.push_back(mission);
    log::Info("MISSION DEBUG SetNewAchievTrackers availables count = {}", available.size());
    for (const MissionPtr& mission : available)
        CreateAndAddNewTracker(mission);
}

Task<> Missions_Creator::TryResetDailies()
{
    // Read once, so the day that is compared is also the day that is stored, even if midnight
    // passes during the waits. With a last draw on day 20000, day 20001 draws and a second call
    // that day does not.
    const std::int64_t today = Today();
    const bool isNewDay = today > _lastTimestamp;
    if (isNewDay)
        co_await RemoveDailies();
    log::Info("MISSIONS DEBUG reset = {}", isNewDay ? 1 : 0);
    log::Info("MISSIONS DEBUG totalDays = {}", today);
    if (!isNewDay)
        co_return;
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, "missions/lastTimestamp", static_cast<double>(today));
    // Set only after the write has succeeded: if it throws, no dailies are drawn and a later call
    // tries again.
    _lastTimestamp = today;
    SetNewDailyTrackers();
}

Task<> Missions_Creator::RemoveDailies()
{
    Value::Map deletions;
    // The ids must be gathered before the erase, which destroys the trackers that hold them.
    for (const auto& tracker : _trackers)
        if (tracker->MissionRef->IsDaily())
            deletions[tracker->MissionId] = nullptr;
    std::erase_if(_trackers, [](const auto& tracker) { return tracker->MissionRef->IsDaily(); });
    log::Info("UNIX {}", deletions.size());
    if (!deletions.empty())
        co_await CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, "missions/trackers", deletions);
}

std::vector<MissionPtr> Missions_Creator::GetAvailableDaylies() const
{
    std::vector<MissionPtr> dailies;
    for (const MissionPtr& mission : _missions)
        if (mission->IsDaily() && mission->Level <= PlayerLevel())
            dailies.push_back(mission);
    return dailies;
}

void Missions_Creator::SetNewDailyTrackers()
{
    std::vector<MissionPtr> candidates = GetAvailableDaylies();
    random::Shuffle(candidates);
    // The count is taken again for each candidate, because each tracker added is running. Ten
    // shuffled candidates give the first four, and three give all three.
    for (const MissionPtr& mission : candidates)
        if (GetRunningMissionsCountWithFilter("daily") < MaxRunningDailies)
            CreateAndAddNewTracker(mission);
}

void Missions_Creator::CreateAndAddNewTracker(const MissionPtr& mission)
{
    AddOrUpdateTrackerToList(std::make_unique<Missions_MissionTracker>(mission, true, 0, 0));
}

void Missions_Creator::AddOrUpdateTrackerToList(std::unique_ptr<Missions_MissionTracker> tracker)
{
    const auto older = std::ranges::find(_trackers, tracker->MissionId, &Missions_MissionTracker::MissionId);
    if (older != _trackers.end())
    {
        // Read before the erase destroys the older tracker. A mission given again after iteration
        // 2 starts at 3, with its progress back at zero.
        tracker->Iteration = (*older)->Iteration + 1;
        _trackers.erase(older);
    }
    // The reference is to the tracker itself, not to its slot in the vector, so it stays valid
    // when the vector grows. The write below is not awaited.
    const Missions_MissionTracker& added = *_trackers.emplace_back(std::move(tracker));
    CloudDatabase::SetValueAsync(DatabaseNode::Player, added.Path(),
                                 Value::Map{{"missionId", added.MissionId},
                                            {"isRunning", added.IsRunning},
                                            {"currentObjectif", added.CurrentObjectif},
                                            {"iteration", added.Iteration}});
}
} // namespace tov
