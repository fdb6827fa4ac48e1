#pragma once

#include "core/AsyncEvent.h"
#include "core/Value.h"
#include "game/player/EnumManager.h"
#include "game/volunteers/timer/Timer.h"

namespace tov
{
class VolunteerCharacterData;
class VolunteersCenterData;

// One kind of volunteer work at one center. Started for tickets, it runs for its duration in server time, also while
// the game is closed; then it is completed, and claimed for center xp and seeds, which frees its slot and its
// volunteer. Each change is written to the player's record first, then announced to the center, the volunteer and the
// views, whose answers the change waits for.
class VolunteersTaskData : public Tracked
{
public:
    using EcologicalType = EnumManager::EcologicalType;
    using TaskActionThreading = AsyncEvent<Ref<VolunteersTaskData>>;
    using TaskAction = Event<Ref<VolunteersTaskData>>;

    // Its record in the player's node; a task without one is locked.
    struct Record
    {
        static Record Read(const Value& stored);

        bool isCompleted = false;
        bool isRunning = false;
        bool isUnlocked = false;
        bool isNew = false;
        int iteration = 0;
        std::int64_t startTimeStamp = 0;
        std::int64_t endTimeStamp = 0;
        int indexSlot = -1;
        // A claim's seeds are paid, and the rest of it is still to come.
        bool isSeedsPaid = false;
    };

    // Where a claim stands: its reward page waits, or was closed and paid the seeds, which the record keeps.
    enum class ClaimStep
    {
        None,
        PageQueued,
        SeedsPaid
    };

    // The index comes from the key's last three digits, "task_003" being the third task of its center.
    static std::optional<int> IndexOfKey(std::string_view key);

    VolunteersTaskData(int duration, int unlockLevel, int rewardVolunteerCenterXp, int rewardSeedsCount,
                       int ticketsCost, std::string id, EcologicalType type, int indexTask, Record record);

    // By its center's first pass over its tasks.
    void Initialize(VolunteersCenterData& center);
    void CheckToUnlock(int level);
    Task<> Unlock();
    // Whether a start would be taken now: unlocked and idle, with the tickets, a free slot and a free volunteer.
    bool CanStart() const;
    // Charges the tickets and starts the countdown; yields false, having charged nothing, when it cannot start.
    Task<bool> StartTask();
    // Takes back a start that no volunteer could take: the task is idle again and its tickets go back.
    Task<> CancelStart();
    // Only a running task that is not already completing is completed.
    Task<> CompleteTask();
    // Queues the reward page of a completed task, once; a claim whose page was paid but whose writes failed, also in an
    // earlier run, is finished instead.
    Task<> StartClaimTask();
    // Pays the claim's seeds and marks them paid in the task's record, in one write.
    Task<> PayClaim();
    // Crosses the claim out of the task's record together with `alongside` (paths below the player's record), in one
    // write, so that what the claim gives and its end are written both or neither. `written` runs once it has landed,
    // before the end is told.
    Task<> EndClaimTask(Value::Map alongside = {}, std::function<void()> written = {});
    Task<> DeleteTask();
    void StartTimer();
    void Subscribe();
    void Unsubscribe();
    void UpdateTranslatedStrings();

    bool IsCompleted() const { return _isCompleted; }
    bool IsRunning() const { return _isRunning; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsIdle() const { return _isUnlocked && !_isRunning && !_isCompleted; }
    const std::string& Name() const { return _name; }
    int Duration() const { return _duration; }
    int UnlockLevel() const { return _unlockLevel; }
    int RewardVolunteerCenterXp() const { return _rewardVolunteerCenterXp; }
    int RewardSeedsCount() const { return _rewardSeedsCount; }
    int TicketsCost() const { return _ticketsCost; }
    EcologicalType Type() const { return _type; }
    const std::string& ID() const { return _id; }
    Timer& GetTimer() { return _timer; }
    VolunteersCenterData* Center() const { return _volunteerCenterData.Get(); }
    ClaimStep Claim() const { return _claim; }

    int Iteration = 0;
    bool IsNew = false;
    std::int64_t StartTimeStamp = 0;
    std::int64_t EndTimeStamp = 0;
    int IndexTask = 0;
    int IndexSlot = -1;

    TaskActionThreading OnCompleteTaskAsync;
    Event<> OnComplete;
    TaskActionThreading OnStartTaskAsync;
    TaskActionThreading OnUnlockAsync;
    TaskActionThreading OnClaimEndedAsync;
    TaskActionThreading OnClaimEndedForCheckAvailableVolunteerAsync;
    TaskActionThreading OnClaimStartedAsync;
    TaskActionThreading OnTaskDeletedAsync;
    // A claim whose page was paid could not be finished; a new tap finishes it.
    Event<> OnClaimInterrupted;

private:
    friend class VolunteersCenterData;

    std::string RecordPath() const;
    Task<> UpdateRecord(Value::Map fields) const;
    // What a stopped task holds in memory, once its record says so; then its listeners are told.
    Task<> Forget();
    void LogStep(const char* mode) const;

    Ref<VolunteersCenterData> _volunteerCenterData;
    bool _isCompleted = false;
    bool _isRunning = false;
    bool _isUnlocked = false;
    bool _isCompleting = false;
    bool _isStarting = false;
    ClaimStep _claim = ClaimStep::None;
    std::string _name;
    std::string _id;
    EcologicalType _type;
    int _duration;
    int _unlockLevel;
    int _rewardVolunteerCenterXp;
    int _rewardSeedsCount;
    int _ticketsCost;
    Timer _timer;
};

using TaskRef = Ref<VolunteersTaskData>;
} // namespace tov
