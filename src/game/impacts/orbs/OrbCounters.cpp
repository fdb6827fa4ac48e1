/*
 * Adds to the player's counters by reading, adding and writing back, one call at a time. Each call
 * leaves its own task in lastTurn and awaits the one it found there; otherwise two adds of 1 to a
 * 5 could both write 6.
 */
#include "game/impacts/orbs/OrbCounters.h"

#include "core/PerRun.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
PerRun<std::optional<Task<>>> lastTurn;

Task<> AddInTurn(backend::Reference counter, int amount)
{
    const TaskSource<> turn;
    if (const std::optional<Task<>> previous = std::exchange(*lastTurn, turn.GetTask()))
        co_await *previous;
    Outcome<> written;
    const Outcome<Snapshot> stored = co_await CloudDatabase::GetValueAsync(counter).Settled();
    if (stored)
        written = co_await CloudDatabase::SetValueAsync(counter, stored->GetValue().AsInt64() + amount).Settled();
    // Completed before the rethrow, so a failed call doesn't block the next.
    turn.Complete();
    if (!stored || !written)
        std::rethrow_exception(stored ? written.failure : stored.failure);
}
} // namespace

Task<> AddToOrbCounter(std::string_view path, int amount)
{
    return AddInTurn(CloudDatabase::Child(DatabaseNode::Player, "Analytics/" + std::string(path)), amount);
}
} // namespace tov
