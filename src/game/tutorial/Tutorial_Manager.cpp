#include "game/tutorial/Tutorial_Manager.h"

#include "game/tutorial/unlock/Tutorial_Starter_Flow.h"

namespace tov
{
Task<> Tutorial_Manager::Initialize()
{
    BecomeInstance();
    co_await _tutorialStarterFlow->Initialize();
}
Task<bool> Tutorial_Manager::FlowsLoaded()
{
    // The flows are read at the first island start, which is the first to need them.
    if (!_loadStarted)
    {
        _loadStarted = true;
        _flowsLoaded = _backend->Initialize();
    }
    return _flowsLoaded;
}
} // namespace tov
