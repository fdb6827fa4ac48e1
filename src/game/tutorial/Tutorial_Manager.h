#pragma once

#include "game/services/Singleton.h"
#include "game/tutorial/Tutorial_Backend.h"
#include "game/tutorial/Tutorial_Data.h"
#include "game/tutorial/Tutorial_Tracker.h"

namespace tov
{
class Tutorial_Starter_Flow;

// The tutorial's entry on the application root: at start it loads the flows and arms the unlock rules.
class Tutorial_Manager : public Current<Tutorial_Manager>
{
public:
    Task<> Initialize();
    // Short for Instance()->Data->IsOneFlowStarted(false); false before the tutorial has started.
    static bool IsFlowRunning() { return Instance() && Instance()->Data && Instance()->Data->IsOneFlowStarted(false); }

    Ref<Tutorial_Backend> Backend() const { return _backend; }
    Ref<Tutorial_Starter_Flow> TutorialStarterFlow() const { return _tutorialStarterFlow; }

    Ref<Tutorial_Backend> _backend;
    Ref<Tutorial_Starter_Flow> _tutorialStarterFlow;
    std::unique_ptr<Tutorial_Data> Data = std::make_unique<Tutorial_Data>();
};
} // namespace tov
