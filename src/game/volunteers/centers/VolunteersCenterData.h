#pragma once

#include "game/volunteers/characters/VolunteerCharacterData.h"

#include <array>

namespace tov
{
// The building of one cause that the player places on the island. It unlocks at a player level and stands for a
// catalogue item; it has three task slots and three volunteer places, and its claimed tasks give it xp that raises
// its level, which unlocks more tasks and volunteers.
class VolunteersCenterData : public Tracked
{
public:
    using EcologicalType = EnumManager::EcologicalType;
    using ActionThreading = AsyncEvent<>;
    static constexpr int SlotCount = 3;

    // Its record in the player's node, if it has one.
    struct Record
    {
        static Record Read(const Value& stored);

        bool isUnlocked = false;
        int level = 1;
        int xp = 0;
        bool isNew = false;
    };

    // The levels of a center, from 1 to one past the last threshold; xp is never kept above that threshold.
    struct Levels
    {
        int LastLevel() const { return static_cast<int>(thresholds.size()) + 1; }
        // The total xp that ends a level below the last; 1 at the last level.
        int XpRequiredByLevel(int level, int currentLevel) const;
        int Capped(int xp) const;
        // At most one level a gain.
        bool Reaches(int level, int xp) const;

        std::vector<int> thresholds;
    };

    VolunteersCenterData(int unlockLevel, Record record, std::string id, EcologicalType type, Levels levels,
                         std::array<VolunteerCharacterData*, SlotCount> volunteersInCenter,
                         std::vector<VolunteersTaskData*> tasks, std::vector<VolunteerCharacterData*> volunteers);
    // Its start-up, once the creator holds it: unlock check, volunteers, first task pass.
    void Start();

    void CheckToUnlock(int level);
    void Unlock();
    Task<> CheckAndCreateCollectableIfNull();
    void CheckRemainCount();
    void Deploy();
    void CheckLevelUp();
    Task<> LevelUp();
    int GetXpRequiredByLevel(int level) const { return _levels.XpRequiredByLevel(level, _level); }
    int GetLastLevel() const { return _levels.LastLevel(); }
    // The first unlocked volunteer of the places that runs no task, or null.
    VolunteerCharacterData* IsOneVolunteerAvailable() const;
    void Subscribe();
    void Unsubscribe();
    void UpdateTranslatedStrings();

    // Task slots and the flows of its tasks.
    int GetEmptyPositionTaskSlot() const;
    void InitializeTask(VolunteersTaskData& task);
    void SubscribeToTaskEvent(VolunteersTaskData& task);
    void UnSubscribeToTaskEvent(VolunteersTaskData& task);
    void CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    bool IsRunningTask() const { return _isRunningTask; }
    bool IsTaskCompleted() const { return _isTaskCompleted; }
    Task<> TaskStarted(TaskRef task);
    Task<> TaskCompleted(TaskRef task);
    Task<> TaskDeleted(TaskRef task);
    Task<> TaskClaimStarted(TaskRef task);
    Task<> CleanTaskSlot(TaskRef task);
    // After the reward page closed: gives the xp and ends the claim. A claim whose writes failed is finished by this
    // once more.
    Task<> FinishClaim(TaskRef task);
    Task<> Remove();

    const std::string& Name() const { return _name; }
    const std::string& ID() const { return _id; }
    const std::string& CollectableId() const { return _collectableId; }
    int UnlockLevel() const { return _unlockLevel; }
    int Level() const { return _level; }
    int Xp() const { return _xp; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsDeployed() const { return _isDeployed; }
    bool IsNew() const { return _isNew; }
    bool LevelMax() const { return _levelMax; }
    const std::vector<TaskRef>& VolunteersTasksList() const { return _volunteersTasksList; }
    const std::vector<Ref<VolunteerCharacterData>>& VolunteersList() const { return _volunteersList; }
    const std::array<Ref<VolunteerCharacterData>, SlotCount>& VolunteersInCenter() const { return _volunteersInCenter; }
    VolunteersTaskData* RunningTask() const { return _runningTask.Get(); }
    // Per slot, the index of the task that holds it, or -1.
    const std::array<int, SlotCount>& Slots() const { return _zoneArray; }

    EcologicalType Type;
    // Set by a level-up, until the player accepts it on the panel.
    bool HasLevelUpRecently = false;

    Event<int> OnCenterLevelUp;
    ActionThreading OnTasksChange;

private:
    std::string RecordPath() const;
    void TakeStoredSlot(VolunteersTaskData& task);
    void TakeFreeSlot(VolunteersTaskData& task);
    Task<> TaskClaimEnded(TaskRef task);
    void CleanTaskSlotListeners(VolunteersTaskData& task);

    std::string _name;
    std::string _id;
    std::string _collectableId;
    int _level;
    int _xp;
    std::array<Ref<VolunteerCharacterData>, SlotCount> _volunteersInCenter;
    std::vector<TaskRef> _volunteersTasksList;
    std::vector<Ref<VolunteerCharacterData>> _volunteersList;
    TaskRef _runningTask;
    bool _isDeployed = false;
    bool _isRunningTask = false;
    bool _isTaskCompleted = false;
    int _unlockLevel;
    bool _isUnlocked;
    bool _levelMax = false;
    bool _isNew;
    bool _isInitialized = false;
    Levels _levels;
    int _remainCount = 0;
    std::array<int, SlotCount> _zoneArray = {-1, -1, -1};
};
} // namespace tov
