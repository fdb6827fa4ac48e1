#pragma once

#include "engine/scene/Component.h"
#include "game/tutorial/flow/Tutorial_Flow.h"

namespace tov
{
class App_IdentifiedObject;

// Runs one flow: starts it once it has access and no other flow is busy, runs the current step's actions every frame
// until they are done, then waits for the step's resolution, and records the flow as resolved at its completion step.
// It also keeps what the flow reveals later hidden until then, as each identified object registers.
class Tutorial_Tracker : public Component
{
public:
    // At the end of each island start.
    void PreInitialize();
    // Starts the flow when it gains access. A flow that is running is not entered again; `reenter` is for the island
    // start, whose fresh objects need the current step again.
    void HandleAccessUpdated(const std::string& flowAccess, bool value) { HandleAccess(flowAccess, value, false); }
    void HandleIdentifiedEnabled(App_IdentifiedObject& object);
    // Starts the flow from step 1 when it is idle, or enters its current step again.
    void Initialize();
    void InitializeCurrentTutorialStep();
    Tutorial_Step* GetCurrentFlowStep() const { return Flow->StepWithIndex(_flowStep); }
    void HandleResolutionEvent(const std::string& sentResolution);
    // Runs the flow again from step 1, as when the sign-in flow is left half-way.
    void Restart();
    // Raised with the flow's id when a flow starts over, before its first step, so that its fox can come back.
    static inline Event<const std::string&> OnRestarted;

    // 0 while idle, else the id of the current step.
    int FlowStep() const { return _flowStep; }

    std::shared_ptr<Tutorial_Flow> Flow;

private:
    void OnDisable() override;
    void HandleAccess(const std::string& flowAccess, bool value, bool reenter);
    void ListenToIdentifiedObjects();
    Routine RunStep();
    void HideUntilItsStep(App_IdentifiedObject& object);

    int _flowStep = 0;
    // Once the completion step is reached, access no longer restarts the flow in this run.
    bool _reachedCompletion = false;
    bool _listensToAccess = false;
    bool _listensToIdentified = false;
};
} // namespace tov
