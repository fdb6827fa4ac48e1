#pragma once

#include "game/volunteers/tasks/VolunteersTaskData.h"

namespace tov
{
// A character of one cause who works the tasks of that cause's center. It unlocks with the center's level, takes a
// task when one starts and stays bound to it until the task is claimed or deleted, and keeps which task it runs in
// the player's record.
class VolunteerCharacterData : public Tracked
{
public:
    using EcologicalType = EnumManager::EcologicalType;
    static constexpr const char* NoTask = "none";

    // `runningTask` is the stored task id or "none"; `findTask` finds a task by id.
    VolunteerCharacterData(std::string id, int unlockLevel, EcologicalType type, bool isUnlocked, bool isNew,
                           std::string runningTask, int completedTaskCount, int gainedSeedCount,
                           const std::function<VolunteersTaskData*(std::string_view)>& findTask);

    // By its center, with the center's level.
    void Initialize(int level);
    void CheckToUnlock(int level);
    Task<> Unlock();
    // Binds it to a task that has just started.
    Task<> RunATask(TaskRef task);
    Task<> TaskCompleted(TaskRef task);
    Task<> FreeVolunteerFromCompleteTask(TaskRef task);
    Task<> AbortTask(TaskRef task);
    void UpdateTranslatedStrings();

    bool IsUnlocked() const { return _isUnlocked; }
    bool IsRunningTask() const { return _isRunningTask; }
    bool IsFree() const { return _isUnlocked && !_isRunningTask; }
    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    const std::string& ID() const { return _id; }
    int UnlockLevel() const { return _unlockLevel; }
    EcologicalType Type() const { return _type; }
    VolunteersTaskData* RunningTask() const { return _runningTask.Get(); }

    bool IsNew = false;
    int CompletedTaskCount = 0;
    int GainedSeedCount = 0;
    // Unlocked in this run of the game; a card shows that once.
    bool HasBeenUnlockRecently = false;
    // Its place, 0 to 2, in its center.
    int IndexSlot = -1;
    // The island's center waits for its unlock to make its model.
    bool IsCreateModelSubscribedToOnUnlock = false;

    Event<> OnUnlock;
    VolunteersTaskData::TaskAction OnRunTaskFromVolunteer;
    VolunteersTaskData::TaskAction OnCompleteTaskFromVolunteer;
    VolunteersTaskData::TaskAction OnClaimTaskFromVolunteer;

private:
    std::string RecordPath() const;
    void Follow(VolunteersTaskData& task);
    void StopFollowing(VolunteersTaskData& task);
    Task<> Release(TaskRef task);

    EcologicalType _type;
    bool _isUnlocked;
    std::string _name;
    std::string _description;
    TaskRef _runningTask;
    bool _isRunningTask = false;
    std::string _id;
    int _unlockLevel;
};
} // namespace tov
