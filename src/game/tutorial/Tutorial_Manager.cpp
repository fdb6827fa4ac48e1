/*
 * Makes the manager current first, then loads the flows and last initializes the unlock rules.
 */
#include "game/tutorial/Tutorial_Manager.h"

#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
Task<> Tutorial_Manager::Initialize()
{
    BecomeInstance();
    co_await _backend->Initialize();
    co_await _tutorialStarterFlow->Initialize();
}
} // namespace tov
