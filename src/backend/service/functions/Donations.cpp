/*
 * Settles what the notes below the caller's record owe to the community counters. One list of
 * changes collects a deletion for each note and a running sum for each cause, and is written once
 * at the end.
 */
#include "backend/service/functions/Donations.h"

#include <map>

namespace tov::backend
{

std::string PayCommunity(const Call& call)
{
    const Environment environment = call.GetEnvironment();
    const Path notes = environment.Player(call.OwnId()) / Path::Parse(OwedToCommunity);
    const int64_t most = environment.PositiveSetting("Donations/MostSeeds");
    Changes changes;
    // Where each counter's sum so far is in `changes`.
    std::map<std::string, size_t, std::less<>> counters;
    int64_t paid = 0;
    size_t read = 0;
    const Value owed = call.world.Read(notes);
    for (const auto& [key, note] : owed.Children())
    {
        // Queued before the checks, so that a note skipped by any of them is deleted all the same.
        changes.push_back({notes / key, Value()});
        if (++read > MostWaitingNotes)
            continue;
        const std::string cause = note["cause"].AsText();
        const Value& seeds = note["seeds"];
        if (!seeds.IsInteger() || seeds.AsInt64() < 1 || seeds.AsInt64() > most || !Path::IsValidKey(cause) ||
            !environment.Lists("Impacts", cause))
            continue;
        const Path counter = environment.Community() / cause / "seeds";
        const auto pending = counters.find(cause);
        // Nothing is written until the end, so a second note for a cause must build on the sum in
        // the list. With 10 stored and notes of 3 and 4, the sum goes to 13 and then 17.
        const Value current = pending == counters.end() ? call.world.Read(counter) : changes[pending->second].value;
        // A counter that everyone shares stops at the largest number rather than refusing the gift.
        std::optional<int> sum = Sum(current, static_cast<int>(seeds.AsInt64()));
        if (!sum && current.IsInteger())
            sum = INT32_MAX;
        if (!sum)
            continue;
        if (pending == counters.end())
        {
            // An index stays valid when the list grows, where a pointer or reference might not.
            counters.emplace(cause, changes.size());
            changes.push_back({counter, *sum});
        }
        else
            changes[pending->second].value = *sum;
        paid += seeds.AsInt64();
    }
    if (!changes.empty())
        call.world.Write(std::move(changes));
    return std::to_string(paid);
}

} // namespace tov::backend
