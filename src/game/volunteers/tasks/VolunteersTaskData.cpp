/*
 * Carries a task from locked to idle, running, completed and back to idle, writing each of these
 * moves to the player's record before changing memory and telling listeners. StartTask arms the
 * timer, whose end calls CompleteTask. StartClaimTask then asks for the reward page, PayClaim pays
 * the seeds, and EndClaimTask closes the claim and counts the iteration. As memory changes only
 * after a write has landed, separate flags guard the waits of a start and of a completion.
 */
#include "game/volunteers/tasks/VolunteersTaskData.h"

#include "game/app/data/ClockManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/centers/VolunteersCenterData.h"
#include "game/volunteers/data/LumoVolunteersDatabase.h"

namespace tov
{
namespace
{
// A task that stops is idle again, out of its slot.
Value::Map StoppedFields()
{
    return {{"isRunning", false}, {"isCompleted", false}, {"indexSlot", -1}};
}

// Fields of a record as paths below the player's, for a write that also holds what they cost or give back.
Value::Map UnderRecord(const std::string& record, Value::Map fields)
{
    // Each field becomes a path of its own, such as the record's path plus "/isRunning", so the
    // write names single fields and not the whole record.
    Value::Map write;
    for (auto& [field, value] : fields)
        write.emplace(fmt::format("{}/{}", record, field), std::move(value));
    return write;
}
} // namespace

VolunteersTaskData::Record VolunteersTaskData::Record::Read(const Value& stored)
{
    // Unlocked means that a record exists; the stored "isUnlocked" field is not read. A missing
    // slot reads as -1, since 0 could be taken for a slot.
    return {.isCompleted = stored["isCompleted"].AsBool(),
            .isRunning = stored["isRunning"].AsBool(),
            .isUnlocked = stored.Exists(),
            .isNew = stored["isNew"].AsBool(),
            .iteration = stored["iteration"].AsInt(),
            .startTimeStamp = stored["startTimeStamp"].AsInt64(),
            .endTimeStamp = stored["endTimeStamp"].AsInt64(),
            .indexSlot = stored["indexSlot"].AsInt(-1),
            .isSeedsPaid = stored["isSeedsPaid"].AsBool()};
}

// "task_003" gives "003", then 3, then index 2. "task_12" ends in "_12" and gives nothing, as does
// a key shorter than three characters.
std::optional<int> VolunteersTaskData::IndexOfKey(std::string_view key)
{
    if (key.size() < 3)
        return std::nullopt;
    const std::string_view digits = key.substr(key.size() - 3);
    // Checked by hand so that a sign or a space is refused and the value() below has a number to
    // return.
    if (!std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; }))
        return std::nullopt;
    return text::ParseInt(digits).value() - 1;
}

VolunteersTaskData::VolunteersTaskData(int duration, int unlockLevel, int rewardVolunteerCenterXp, int rewardSeedsCount,
                                       int ticketsCost, std::string id, EcologicalType type, int indexTask,
                                       Record record)
    : Iteration(record.iteration), IsNew(record.isNew), StartTimeStamp(record.startTimeStamp),
      EndTimeStamp(record.endTimeStamp), IndexTask(indexTask), IndexSlot(record.indexSlot),
      _isCompleted(record.isCompleted), _isRunning(record.isRunning), _isUnlocked(record.isUnlocked),
      _claim(record.isCompleted && record.isSeedsPaid ? ClaimStep::SeedsPaid : ClaimStep::None), _id(std::move(id)),
      _type(type), _duration(duration), _unlockLevel(unlockLevel), _rewardVolunteerCenterXp(rewardVolunteerCenterXp),
      _rewardSeedsCount(rewardSeedsCount), _ticketsCost(ticketsCost)
{
}

std::string VolunteersTaskData::RecordPath() const
{
    return fmt::format("{}/{}/{}", LumoVolunteersDatabase::DATABASE_PATH_LUMO_VOLUNTEERS,
                       LumoVolunteersDatabase::DATABASE_PATH_TASKS, _id);
}

Task<> VolunteersTaskData::UpdateRecord(Value::Map fields) const
{
    return CloudDatabase::UpdateChildrenAsync(DatabaseNode::Player, RecordPath(), std::move(fields));
}

void VolunteersTaskData::LogStep(const char* mode) const
{
    LogAnalytics("LumoVolunteers_Tasks", {{AnalyticsParameters::Mode, mode},
                                          {AnalyticsParameters::Type, EnumName(_type)},
                                          {AnalyticsParameters::Level, Center() ? Center()->Level() : 0}});
}

void VolunteersTaskData::Initialize(VolunteersCenterData& center)
{
    if (!_isUnlocked && center.Level() >= _unlockLevel)
        Unlock();
    _volunteerCenterData = center;
    UpdateTranslatedStrings();
    // The stamps come from the record, so the countdown goes on from the original start and does
    // not begin anew.
    if (_isRunning)
        StartTimer();
}

void VolunteersTaskData::CheckToUnlock(int level)
{
    if (!_isUnlocked && level >= _unlockLevel)
        Unlock();
}

// Writes a complete first record. Memory is changed after the write, so listeners find the task
// unlocked and new.
Task<> VolunteersTaskData::Unlock()
{
    const auto processing = MarkVolunteersProcessing();
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, RecordPath(),
                                          Value::Map{{"isCompleted", false},
                                                     {"isRunning", false},
                                                     {"isUnlocked", true},
                                                     {"isNew", true},
                                                     {"iteration", 0},
                                                     {"startTimeStamp", 0},
                                                     {"endTimeStamp", 0}});
    _isUnlocked = true;
    IsNew = true;
    co_await OnUnlockAsync.Raise(this);
}

bool VolunteersTaskData::CanStart() const
{
    // A start whose write is still pending is not running yet, so _isStarting has to refuse a
    // second one. The center is tested before it is asked for a slot, where -1 means none is free.
    const VolunteersCenterData* center = Center();
    return IsIdle() && !_isStarting && center && PlayerManager::Instance()->Tickets() >= _ticketsCost &&
           center->GetEmptyPositionTaskSlot() != -1 && center->IsOneVolunteerAvailable();
}

Task<bool> VolunteersTaskData::StartTask()
{
    if (!CanStart())
    {
        log::Warning("The task {} cannot start now", _id);
        co_return false;
    }
    _isStarting = true;
    const std::int64_t start = ClockManager::GetUnixTimeWithServerOffset();
    // A duration of 90 puts the end 90000 after the start. The cast comes before the product,
    // which would overflow a 32-bit int from a duration of 2147484 on.
    const std::int64_t end = start + static_cast<std::int64_t>(_duration) * 1000;
    const int slot = Center()->GetEmptyPositionTaskSlot();

    // The tickets are charged in the write that starts the task, so that a game stopped in between has both or
    // neither.
    Value::Map started = UnderRecord(
        RecordPath(),
        {{"isNew", false}, {"indexSlot", slot}, {"isRunning", true}, {"startTimeStamp", start}, {"endTimeStamp", end}});
    // Settled hands a failure back as a value, so that _isStarting can be cleared and the task can
    // be started again.
    const Outcome<> stored = co_await wallet::ChangeWith(GainType::TICKET, -_ticketsCost, std::move(started)).Settled();
    if (!stored)
    {
        _isStarting = false;
        log::Error("The task {} could not start, and its tickets go back: {}", _id, stored.Error());
        co_return false;
    }
    // _isRunning is set before _isStarting is cleared, so CanStart refuses throughout. The stamps
    // must be in place before StartTimer, which reads them.
    _isRunning = true;
    _isStarting = false;
    IsNew = false;
    IndexSlot = slot;
    StartTimeStamp = start;
    EndTimeStamp = end;
    StartTimer();
    // A start that its center cannot show is taken back, with its tickets.
    if (const Outcome<> shown = co_await OnStartTaskAsync.Raise(this).Settled(); !shown)
    {
        log::Error("The task {} could not start, and its tickets go back: {}", _id, shown.Error());
        co_await CancelStart();
        co_return false;
    }
    co_return true;
}

Task<> VolunteersTaskData::CancelStart()
{
    // A task that has already stopped gets no second refund. If the write below throws, Forget is
    // not reached and the task stays running in memory.
    if (!_isRunning)
        co_return;
    const auto processing = MarkVolunteersProcessing();
    // The tickets go back in the write that stops the task, so that a game stopped in between has both or neither.
    co_await wallet::ChangeWith(GainType::TICKET, _ticketsCost, UnderRecord(RecordPath(), StoppedFields()));
    co_await Forget();
}

Task<> VolunteersTaskData::CompleteTask()
{
    // _isRunning stays true until the write has landed, so _isCompleting is what turns away a
    // second call during the wait.
    if (!_isRunning || _isCompleting)
        co_return;
    _isCompleting = true;
    if (IslandBuilder_SceneManager::Exists() && IslandBuilder_SceneManager::Instance()->IsInitialized())
        PlaySound("HoneyPotClick");
    const auto processing = MarkVolunteersProcessing();
    _timer.StopTimer();

    const Outcome<> stored = co_await UpdateRecord({{"isCompleted", true}, {"isRunning", false}}).Settled();
    _isCompleting = false;
    if (!stored)
    {
        // Still running: its countdown is armed again, and its next check tries once more.
        log::Error("The task {} could not be completed: {}", _id, stored.Error());
        StartTimer();
        co_return;
    }
    _isCompleted = true;
    _isRunning = false;
    // Both events find the task already completed; the plain one goes first, and the second is
    // waited for before the step is logged.
    OnComplete.Raise();
    co_await OnCompleteTaskAsync.Raise(this);
    LogStep("completed");
}

Task<> VolunteersTaskData::StartClaimTask()
{
    if (!_isCompleted)
        co_return;
    // The seeds are already paid, so the page is not queued again, which could pay them twice; the
    // center finishes what is left. Without a center the tap does nothing.
    if (_claim == ClaimStep::SeedsPaid)
    {
        if (VolunteersCenterData* center = Center())
            co_await center->FinishClaim(this);
        co_return;
    }
    if (_claim == ClaimStep::PageQueued)
        co_return;
    // Set before the wait, so that another tap meanwhile ends at the check above.
    _claim = ClaimStep::PageQueued;
    co_await OnClaimStartedAsync.Raise(this);
}

Task<> VolunteersTaskData::PayClaim()
{
    co_await wallet::ChangeWith(GainType::SEED, _rewardSeedsCount, UnderRecord(RecordPath(), {{"isSeedsPaid", true}}));
    // Reached only if the write succeeded; on a failure the claim keeps its step and the error
    // goes to the caller.
    _claim = ClaimStep::SeedsPaid;
}

Task<> VolunteersTaskData::EndClaimTask(Value::Map alongside, std::function<void()> written)
{
    const auto processing = MarkVolunteersProcessing();
    // The paid mark goes in the same write as the completed flag, so it cannot be left over for
    // the next claim. An Iteration of 4 is written as 5, and memory follows below.
    Value::Map write = UnderRecord(
        RecordPath(),
        {{"isCompleted", false}, {"iteration", Iteration + 1}, {"indexSlot", -1}, {"isSeedsPaid", Value()}});
    // merge keeps a path that is already present, so the task's own fields win over the same path
    // in `alongside`.
    write.merge(alongside);
    co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), std::move(write));
    // The task still counts as completed here, with its old Iteration, because its own fields
    // change only afterwards.
    if (written)
        written();
    _isCompleted = false;
    ++Iteration;
    _claim = ClaimStep::None;
    co_await OnClaimEndedAsync.Raise(this);
    co_await OnClaimEndedForCheckAvailableVolunteerAsync.Raise(this);
    LogStep("claimed");
}

// Stops the task in whatever state it is and, unlike CancelStart, gives no tickets back.
Task<> VolunteersTaskData::DeleteTask()
{
    const auto processing = MarkVolunteersProcessing();
    co_await UpdateRecord(StoppedFields());
    co_await Forget();
}

Task<> VolunteersTaskData::Forget()
{
    // Cleared before the event, so that listeners find the task idle and without a slot. Iteration
    // and the stamps are left as they are.
    _isCompleted = false;
    _isRunning = false;
    _claim = ClaimStep::None;
    IndexSlot = -1;
    _timer.StopTimer();
    co_await OnTaskDeletedAsync.Raise(this);
}

void VolunteersTaskData::StartTimer()
{
    _timer.Initialize(StartTimeStamp, EndTimeStamp, _duration);
    // The timer is armed again after a failed completion, among other times. Removing the listener
    // first keeps one timer end from calling CompleteTask twice.
    Unsubscribe();
    Subscribe();
}

void VolunteersTaskData::Subscribe()
{
    _timer.OnTimerEnd.Add(*this, &VolunteersTaskData::CompleteTask);
}

void VolunteersTaskData::Unsubscribe()
{
    _timer.OnTimerEnd.Remove(*this);
}

void VolunteersTaskData::UpdateTranslatedStrings()
{
    // Without a translation manager the name stays as it was, which is empty at first.
    if (TranslationManager::Exists())
        _name = Translate(_id + "_name");
}
} // namespace tov
