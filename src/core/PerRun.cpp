/*
 * Collects reset callbacks and runs them, in the order they were added, at each ResetPerRunState.
 */
#include "core/PerRun.h"

#include <vector>

namespace tov
{
namespace
{
std::vector<std::function<void()>>& Resets()
{
    // Built on first use, so static initialisers elsewhere may register.
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void detail::AddPerRunReset(std::function<void()> reset)
{
    Resets().push_back(std::move(reset));
}

void ResetPerRunState()
{
    for (const auto& reset : Resets())
        reset();
}
} // namespace tov
