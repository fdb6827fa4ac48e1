// The task slots of a center, and the flows of its tasks that it follows.
#include "game/app/startup/AppManager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/volunteers/centers/VolunteersCenterData.h"

#include <set>

namespace tov
{
// Looks for the lowest index that holds -1, the mark of a free slot, and gives -1 when all are
// taken: {4, -1, -1} gives 1.
int VolunteersCenterData::GetEmptyPositionTaskSlot() const
{
    const auto free = std::ranges::find(_zoneArray, -1);
    return free == _zoneArray.end() ? -1 : static_cast<int>(free - _zoneArray.begin());
}

void VolunteersCenterData::InitializeTask(VolunteersTaskData& task)
{
    task.Initialize(*this);
    SubscribeToTaskEvent(task);
    OnCenterLevelUp.Add(task, &VolunteersTaskData::CheckToUnlock);
}

// The handlers of a task's whole life at this center. OnClaimEndedAsync is not among them: it is
// followed only once the task holds a slot, in TakeStoredSlot or TaskStarted.
void VolunteersCenterData::SubscribeToTaskEvent(VolunteersTaskData& task)
{
    task.OnClaimStartedAsync.Add(*this, &VolunteersCenterData::TaskClaimStarted);
    task.OnStartTaskAsync.Add(*this, &VolunteersCenterData::TaskStarted);
    task.OnCompleteTaskAsync.Add(*this, &VolunteersCenterData::TaskCompleted);
    task.OnTaskDeletedAsync.Add(*this, &VolunteersCenterData::TaskDeleted);
}

void VolunteersCenterData::UnSubscribeToTaskEvent(VolunteersTaskData& task)
{
    // Remove without a method drops all that this center has on the event, so CleanTaskSlot goes
    // too, wherever it was added.
    for (VolunteersTaskData::TaskActionThreading* event :
         {&task.OnClaimStartedAsync, &task.OnStartTaskAsync, &task.OnCompleteTaskAsync, &task.OnTaskDeletedAsync,
          &task.OnClaimEndedAsync})
        event->Remove(*this);
}

// A stored slot that another task already holds, or that does not exist, is taken as none.
void VolunteersCenterData::TakeStoredSlot(VolunteersTaskData& task)
{
    // The range is tested before the array is read, so a stored number outside it never becomes an
    // index.
    if (task.IndexSlot < 0 || task.IndexSlot >= SlotCount || _zoneArray[task.IndexSlot] != -1)
    {
        task.IndexSlot = -1;
        return;
    }
    // The slot holds the task's IndexTask, while the task holds the slot's number. CleanTaskSlot
    // later searches by the former.
    _zoneArray[task.IndexSlot] = task.IndexTask;
    task.OnClaimEndedAsync.Add(*this, &VolunteersCenterData::CleanTaskSlot);
}

void VolunteersCenterData::TakeFreeSlot(VolunteersTaskData& task)
{
    // The index just found is free, so TakeStoredSlot accepts it and does the same booking as for
    // a stored slot. With no free slot the task is left at -1, which the caller reads as a
    // refusal.
    task.IndexSlot = GetEmptyPositionTaskSlot();
    if (task.IndexSlot != -1)
        TakeStoredSlot(task);
}

// Works out afresh which task runs and whether one is completed. The first call also prepares each
// task and hands out the slots; later calls, made after a task changes state, do only the second
// loop.
void VolunteersCenterData::CheckTaskIsRunningOrCompleteAndInitializeIfNot()
{
    _isRunningTask = false;
    _isTaskCompleted = false;
    VolunteersTaskData* candidate = nullptr;
    std::set<const VolunteersTaskData*> deleted;

    if (!_isInitialized)
    {
        const auto holdsWork = [](const TaskRef& task) { return task->IsRunning() || task->IsCompleted(); };
        for (const TaskRef& task : _volunteersTasksList)
            InitializeTask(*task);
        // The stored slots first, so that a task without one cannot take a slot that a later task has stored.
        for (const TaskRef& task : _volunteersTasksList)
            if (holdsWork(task) && task->IndexSlot != -1)
                TakeStoredSlot(*task);
        for (const TaskRef& task : _volunteersTasksList)
        {
            // This also catches the tasks whose stored slot was refused just above, as
            // TakeStoredSlot set them back to -1.
            if (!holdsWork(task) || task->IndexSlot != -1)
                continue;
            TakeFreeSlot(*task);
            if (task->IndexSlot == -1)
            {
                log::Warning("The task {} finds no free slot and is dropped", task->ID());
                // The deletion is not awaited, so the task may still count as running in the loop
                // below; the set keeps it out of the result.
                deleted.insert(task.Get());
                task->DeleteTask();
            }
        }
    }

    for (const TaskRef& task : _volunteersTasksList)
    {
        if (deleted.contains(task.Get()))
            continue;
        if (task->IsRunning())
        {
            task->GetTimer().GetRemaingTimeAndCheckIfEnded();
            // Keeps the running task that ends first, and on a tie the later one in the list: ends
            // of 500, 300 and 300 give the third.
            if (!candidate || candidate->EndTimeStamp >= task->EndTimeStamp)
                candidate = task.Get();
            _isRunningTask = true;
        }
        // Asked apart from IsRunning rather than as its else, so a task that completes while its
        // timer is read above still counts.
        if (task->IsCompleted())
            _isTaskCompleted = true;
    }
    _runningTask = candidate;
    _isInitialized = true;
}

Task<> VolunteersCenterData::TaskStarted(TaskRef task)
{
    if (task->IndexSlot >= 0 && task->IndexSlot < SlotCount)
        _zoneArray[task->IndexSlot] = task->IndexTask;
    // Taken off before being added, so that a slot handler left from an earlier step does not stay
    // beside the new one.
    CleanTaskSlotListeners(*task);
    task->OnClaimEndedAsync.Add(*this, &VolunteersCenterData::CleanTaskSlot);
    task->OnTaskDeletedAsync.Add(*this, &VolunteersCenterData::CleanTaskSlot);
    // Brought up to date before OnTasksChange, whose listeners can then read the new running task.
    CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    co_await OnTasksChange.Raise();
}

Task<> VolunteersCenterData::TaskCompleted(TaskRef /*task*/)
{
    CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    co_await OnTasksChange.Raise();
}

Task<> VolunteersCenterData::TaskDeleted(TaskRef /*task*/)
{
    CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    co_await OnTasksChange.Raise();
}

// Returns as soon as the page is asked for. The claim itself goes on in TaskClaimEnded, which the
// page's callback starts.
Task<> VolunteersCenterData::TaskClaimStarted(TaskRef task)
{
    const Value::Map rewards = {{EnumName(EnumManager::RewardType::xpCenter), task->RewardVolunteerCenterXp()},
                                {EnumName(EnumManager::RewardType::seeds), task->RewardSeedsCount()}};
    // The page only shows the reward: the claim pays it as the page closes, in writes that the task's record follows.
    AppManager::Instance()->Rewards()->DisplayRewardPages(
        "p_rewards_context_mission", Bind<>(*this, [this, task] { TaskClaimEnded(task); }), rewards,
        Missions_Rewards::ERewardPageType::General, {}, 0, true);
    return Task<>::Done();
}

Task<> VolunteersCenterData::TaskClaimEnded(TaskRef task)
{
    // The page may stay open for long, and the task can be gone by the time it closes.
    if (!task)
        co_return;
    // Settled hands a failure back as a value instead of throwing it, so that the claim can be
    // reopened here.
    if (const Outcome<> paid = co_await task->PayClaim().Settled(); !paid)
    {
        // Nothing was paid: the next tap shows the page again.
        log::Error("The claim of {} could not be paid, and waits for the next tap: {}", task->ID(), paid.Error());
        if (task)
        {
            // Back to None, so that the next claim starts with the payment. The failure further
            // down leaves the step alone, since the payment has been made by then.
            task->_claim = VolunteersTaskData::ClaimStep::None;
            task->OnClaimInterrupted.Raise();
        }
        co_return;
    }
    // The seeds are paid: from here on a new claim only finishes this one.
    const Outcome<> finished = co_await FinishClaim(task).Settled();
    if (finished)
        co_return;
    log::Error("The claim of {} could not be finished, and waits for the next tap: {}", task->ID(), finished.Error());
    if (task)
        task->OnClaimInterrupted.Raise();
}

Task<> VolunteersCenterData::FinishClaim(TaskRef task)
{
    // The center's xp goes with the claim's end.
    Value::Map gain;
    // The total is worked out once, before the write, and the same number goes to the record and
    // to _xp. Without thresholds it equals the present xp and nothing is added to the map.
    const int xp = _levels.thresholds.empty() ? _xp : _levels.Capped(_xp + task->RewardVolunteerCenterXp());
    if (_levels.thresholds.empty())
        log::Warning("The center {} has no levels to gain xp for", _id);
    else
        gain[RecordPath() + "/xp"] = xp;
    co_await task->EndClaimTask(std::move(gain), [this, xp] {
        _xp = xp;
        // After _xp is set, since the level is to be judged by the new total.
        CheckLevelUp();
    });
    CheckTaskIsRunningOrCompleteAndInitializeIfNot();
    co_await OnTasksChange.Raise();
}

Task<> VolunteersCenterData::CleanTaskSlot(TaskRef task)
{
    // A deleted task has already let go of its slot number, so the slot is found by what it holds.
    for (int& slot : _zoneArray)
        if (slot == task->IndexTask)
            slot = -1;
    task->IndexSlot = -1;
    CleanTaskSlotListeners(*task);
    return Task<>::Done();
}

// Names the method, so that TaskDeleted stays on OnTaskDeletedAsync; a plain Remove(*this) would
// take it off as well.
void VolunteersCenterData::CleanTaskSlotListeners(VolunteersTaskData& task)
{
    task.OnClaimEndedAsync.Remove(*this, &VolunteersCenterData::CleanTaskSlot);
    task.OnTaskDeletedAsync.Remove(*this, &VolunteersCenterData::CleanTaskSlot);
}

Task<> VolunteersCenterData::Remove()
{
    _isDeployed = false;
    // Goes through a copy, as the list may change while a deletion is awaited.
    for (const TaskRef& task : std::vector(_volunteersTasksList))
        if (task->IsRunning() || task->IsCompleted())
            co_await task->DeleteTask();
    _zoneArray = {-1, -1, -1};
}
} // namespace tov
