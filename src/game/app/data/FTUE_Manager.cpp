#include "game/app/data/FTUE_Manager.h"

#include "game/services/CloudDatabase.h"

namespace tov
{
Task<> FTUE_Manager::Initialize()
{
    const Snapshot flags = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "/ftue");
    for (const Snapshot& flag : flags.Children())
        _trackers.insert(flag.Key());
}

bool FTUE_Manager::IsFirstTime(const std::string& key)
{
    if (!_trackers.insert(key).second)
        return false;
    // If this is lost, the moment merely comes again in the next run.
    CloudDatabase::SetValueAsync(DatabaseNode::Player, "/ftue/" + key, true).IgnoreFailure();
    return true;
}
} // namespace tov
