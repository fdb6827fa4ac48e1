#include "backend/service/RecordQuota.h"

#include <fmt/format.h>

namespace tov::backend
{

namespace
{

// After this long, an estimate is weighed again: other servers of the world, and the functions, write records too.
constexpr int64_t FreshMilliseconds = 300'000;
// "QVY_prod/Players/<uid>".
constexpr size_t RecordDepth = 3;
// "QVY_prod/Communauté/Feedbacks/<key>".
constexpr size_t FeedbackDepth = 4;
constexpr int64_t DayMilliseconds = 24 * 3'600'000;
// Longer than any world lasts.
constexpr int64_t EverMilliseconds = 1000 * 365 * DayMilliseconds;

int64_t BytesOf(const Value& value, const Path& path)
{
    return value.IsNull() ? 0 : static_cast<int64_t>(backend::Weigh(value, path.Text().size()));
}

} // namespace

RecordQuota::RecordQuota(const ServiceOptions& options)
    : _limitBytes(options.recordBytes), _feedbackBytes(options.feedbackBytes),
      _feedbacks("feedbacks", options.feedbacksPerDay, DayMilliseconds),
      _feedbacksEver("feedbacksEver", options.feedbacksPerAccount, EverMilliseconds)
{
}

RecordQuota::Estimate& RecordQuota::Weigh(Transaction& world, const Path& record)
{
    Estimate& estimate = _estimates[record.Text()];
    estimate = {BytesOf(world.Read(record), record), world.Now()};
    return estimate;
}

void RecordQuota::CheckFeedback(Transaction& world, const Change& change)
{
    if (_feedbackBytes > 0 && BytesOf(change.value, change.path) > _feedbackBytes)
        throw Error(ErrorCode::TooLarge, fmt::format("A feedback may hold {} KiB.", _feedbackBytes >> 10));
    // Its author has been checked by the access rules.
    const std::string author = change.value["userId"].AsText();
    if (!_feedbacksEver.Allows(world, author))
        throw Error(ErrorCode::TooManyRequests, "This player has sent all the feedback that is kept.");
    if (!_feedbacks.Admit(world, author))
        throw Error(ErrorCode::TooManyRequests, "This player has sent enough feedback for today.");
    _feedbacksEver.Admit(world, author);
}

void RecordQuota::Check(Transaction& world, const Changes& changes)
{
    // What each record may grow by at most: a change takes away at least nothing. Most writes are far from the limit,
    // so what they replace is read only when that bound would reach it.
    std::map<Path, int64_t> most;
    for (const Change& change : changes)
    {
        const std::vector<std::string_view> keys = change.path.Keys();
        if (keys.size() == FeedbackDepth && keys[1] == "Communauté" && keys[2] == "Feedbacks" && !change.value.IsNull())
            CheckFeedback(world, change);
        if (_limitBytes <= 0 || keys.size() < RecordDepth || keys[1] != "Players")
            continue;
        most[change.path.Prefix(RecordDepth)] += BytesOf(change.value, change.path);
    }
    for (const auto& [record, bound] : most)
    {
        const auto known = _estimates.find(record.Text());
        const bool fresh = known != _estimates.end() && known->second.weighedAt + FreshMilliseconds > world.Now();
        Estimate* estimate = fresh ? &known->second : &Weigh(world, record);
        if (estimate->bytes + bound <= _limitBytes)
        {
            estimate->bytes += bound;
            estimate->isAbove = true;
            continue;
        }
        int64_t added = 0;
        for (const Change& change : changes)
        {
            if (record.Contains(change.path))
                added += BytesOf(change.value, change.path) - BytesOf(world.Read(change.path), change.path);
        }
        if (added > 0 && estimate->bytes + added > _limitBytes &&
            (estimate->weighedAt != world.Now() || estimate->isAbove))
            estimate = &Weigh(world, record);
        if (added > 0 && estimate->bytes + added > _limitBytes)
            throw Error(ErrorCode::TooLarge, fmt::format("The player's record is full: it may hold {} KiB, and this "
                                                         "write would take it to {} KiB.",
                                                         _limitBytes >> 10, (estimate->bytes + added) >> 10));
        // What a write takes away is found when the record is weighed again: the write may yet be undone, and the
        // estimate must never fall below the record.
        if (added < 0)
            estimate->isAbove = true;
        else
            estimate->bytes += added;
    }
}

void RecordQuota::Sweep(Transaction& world)
{
    std::erase_if(_estimates,
                  [&](const auto& entry) { return entry.second.weighedAt + FreshMilliseconds < world.Now(); });
    _feedbacks.ForgetOld(world);
}

} // namespace tov::backend
