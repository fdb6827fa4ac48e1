/*
 * Keeps a volunteer's state in step between memory, the player's record and the task it works on.
 * RunATask binds it and follows the task's events; a completed task is only reported, while a
 * claimed or deleted one leads to Release, which clears the record and the binding. The
 * constructor restores a stored binding, or clears it when the task can no longer be worked on.
 */
#include "game/volunteers/characters/VolunteerCharacterData.h"

#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"

namespace tov
{
VolunteerCharacterData::VolunteerCharacterData(std::string id, int unlockLevel, EcologicalType type, bool isUnlocked,
                                               bool isNew, std::string runningTask, int completedTaskCount,
                                               int gainedSeedCount,
                                               const std::function<VolunteersTaskData*(std::string_view)>& findTask)
    : IsNew(isNew), CompletedTaskCount(completedTaskCount), GainedSeedCount(gainedSeedCount), _type(type),
      _isUnlocked(isUnlocked), _id(std::move(id)), _unlockLevel(unlockLevel)
{
    // An empty id counts as no task, so that the test below has one value to compare with.
    if (runningTask.empty())
        runningTask = NoTask;
    _isRunningTask = runningTask != NoTask;
    if (_isRunningTask)
    {
        VolunteersTaskData* task = findTask(runningTask);
        // Relies on the tasks having their stored slots already; one at -1 holds no place in the
        // center and is not resumed.
        if (task && task->IndexSlot != -1)
        {
            _runningTask = task;
            Follow(*task);
        }
        else
        {
            // A task that has left the template, or that holds no slot, frees its volunteer.
            if (!task)
                log::Warning("The volunteer {} ran the task {}, which no longer exists", _id, runningTask);
            _isRunningTask = false;
            CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, RecordPath(), {{"runningTask", NoTask}});
        }
    }
    UpdateTranslatedStrings();
}

std::string VolunteerCharacterData::RecordPath() const
{
    return fmt::format("{}/{}/{}", LumoVolunteersDatabase::DATABASE_PATH_LUMO_VOLUNTEERS,
                       LumoVolunteersDatabase::DATABASE_PATH_VOLUNTEERS, _id);
}

void VolunteerCharacterData::Initialize(int level)
{
    CheckToUnlock(level);
    UpdateTranslatedStrings();
}

void VolunteerCharacterData::CheckToUnlock(int level)
{
    // Nothing happens once unlocked, so this can be called at every level change; a level equal to
    // the required one is enough.
    if (!_isUnlocked && level >= _unlockLevel)
        Unlock();
}

Task<> VolunteerCharacterData::Unlock()
{
    // The record is written before the flags change: if the write throws, the volunteer stays
    // locked and OnUnlock is not raised.
    co_await CloudDatabase::SetValueAsync(
        DatabaseNode::Player, RecordPath(),
        Value::Map{{"isNew", true}, {"completedTaskCount", 0}, {"gainedSeedCount", 0}, {"runningTask", NoTask}});
    _isUnlocked = true;
    HasBeenUnlockRecently = true;
    IsNew = true;
    OnUnlock.Raise();
}

Task<> VolunteerCharacterData::RunATask(TaskRef task)
{
    // Bound before the write, so that no other start takes it meanwhile; a refused write unbinds it again.
    _runningTask = task;
    _isRunningTask = true;
    Follow(*task);
    const Outcome<> stored =
        co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, RecordPath(),
                                              Value::Map{{"isNew", false}, {"runningTask", task->ID()}})
            .Settled();
    // Undoes the three steps above, then throws the failure on, so that the caller learns that the
    // task did not start with this volunteer.
    if (!stored)
    {
        if (task)
            StopFollowing(*task);
        _runningTask = nullptr;
        _isRunningTask = false;
        std::rethrow_exception(stored.failure);
    }
    // Cleared only after the write has succeeded, so a refused start leaves a new volunteer marked
    // as new.
    IsNew = false;
    OnRunTaskFromVolunteer.Raise(task);
}

void VolunteerCharacterData::Follow(VolunteersTaskData& task)
{
    task.OnClaimEndedAsync.Add(*this, &VolunteerCharacterData::FreeVolunteerFromCompleteTask);
    task.OnTaskDeletedAsync.Add(*this, &VolunteerCharacterData::AbortTask);
    task.OnCompleteTaskAsync.Add(*this, &VolunteerCharacterData::TaskCompleted);
}

void VolunteerCharacterData::StopFollowing(VolunteersTaskData& task)
{
    task.OnClaimEndedAsync.Remove(*this);
    task.OnTaskDeletedAsync.Remove(*this);
    task.OnCompleteTaskAsync.Remove(*this);
}

Task<> VolunteerCharacterData::TaskCompleted(TaskRef task)
{
    // Completion is reported once for each run. The claim and deletion handlers stay, because the
    // volunteer remains bound until one of them fires.
    task->OnCompleteTaskAsync.Remove(*this);
    OnCompleteTaskFromVolunteer.Raise(task);
    co_return;
}

Task<> VolunteerCharacterData::FreeVolunteerFromCompleteTask(TaskRef task)
{
    return Release(std::move(task));
}

Task<> VolunteerCharacterData::AbortTask(TaskRef task)
{
    return Release(std::move(task));
}

// The shared end of a claim and of a deletion. The record is freed first, so a write that throws
// leaves the volunteer bound in memory as well.
Task<> VolunteerCharacterData::Release(TaskRef task)
{
    co_await CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, RecordPath(), {{"runningTask", NoTask}});
    _isRunningTask = false;
    _runningTask = nullptr;
    // All three, so that a later run of the task by another volunteer does not move this one.
    StopFollowing(*task);
    // Raised last, when IsFree already answers true for an unlocked volunteer. It is raised after
    // a deletion too, not only after a claim.
    OnClaimTaskFromVolunteer.Raise(task);
}

void VolunteerCharacterData::UpdateTranslatedStrings()
{
    // Without a manager the texts stay as they were, empty for a new volunteer; Initialize tries
    // again.
    if (!TranslationManager::Exists())
        return;
    // The bare id is the key of the description, and the name has a suffix: an id "fox" would use
    // "fox" and "fox_name".
    _description = Translate(_id);
    _name = Translate(_id + "_name");
}
} // namespace tov
