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

int64_t BytesOf(const Value& value, const Path& path)
{
    return value.IsNull() ? 0 : static_cast<int64_t>(backend::Weigh(value, path.Text().size()));
}

} // namespace

RecordQuota::Estimate& RecordQuota::Weigh(Transaction& world, const Path& record)
{
    Estimate& estimate = _estimates[record.Text()];
    estimate = {BytesOf(world.Read(record), record), world.Now()};
    return estimate;
}

void RecordQuota::Check(Transaction& world, const Changes& changes)
{
    if (_limitBytes <= 0)
        return;
    std::map<Path, int64_t> growth;
    for (const Change& change : changes)
    {
        const std::vector<std::string_view> keys = change.path.Keys();
        if (keys.size() < RecordDepth || keys[1] != "Players")
            continue;
        growth[change.path.Prefix(RecordDepth)] +=
            BytesOf(change.value, change.path) - BytesOf(world.Read(change.path), change.path);
    }
    for (const auto& [record, added] : growth)
    {
        const auto known = _estimates.find(record.Text());
        const bool fresh = known != _estimates.end() && known->second.weighedAt + FreshMilliseconds > world.Now();
        Estimate* estimate = fresh ? &known->second : &Weigh(world, record);
        if (added > 0 && estimate->bytes + added > _limitBytes && estimate->weighedAt != world.Now())
            estimate = &Weigh(world, record);
        if (added > 0 && estimate->bytes + added > _limitBytes)
            throw Error(ErrorCode::TooLarge, fmt::format("The player's record is full: it may hold {} KiB, and this "
                                                         "write would take it to {} KiB.",
                                                         _limitBytes >> 10, (estimate->bytes + added) >> 10));
        estimate->bytes += added;
    }
}

void RecordQuota::Sweep(int64_t now)
{
    std::erase_if(_estimates, [&](const auto& entry) { return entry.second.weighedAt + FreshMilliseconds < now; });
}

} // namespace tov::backend
