/*
 * Moves a flow through its steps and sets what the island shows for it. PreInitialize or a granted
 * access leads through HandleAccess to Initialize, which enters the current step and starts
 * RunStep; HandleResolutionEvent then moves the step number on and calls Initialize again. The
 * hiding rules read the same _flowStep, and a number past the last step ends the flow and returns
 * it to 0. _reachedCompletion covers the time before the written resolution shows up in
 * Tutorial_Data.
 */
#include "game/tutorial/Tutorial_Tracker.h"

#include "game/island/build/tile/DynTile_Replacer.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Utilities.h"

namespace tov
{
namespace
{
using Kind = Tutorial_Action::ActionTypes;
constexpr const char* SignInFlow = "connexion";

Tutorial_Data& Data()
{
    return *Tutorial_Manager::Instance()->Data;
}

// A fox icon is switched off; an island item is hidden with its ground, so that its place stays free.
void Hide3d(App_IdentifiedObject& identified)
{
    Object& object = identified.GetObject();
    if (identified.Id.starts_with(Tutorial_Utilities::FoxIconPrefix))
        object.SetActive(false);
    else if (DynTile_Manager* tile = object.GetInParents<DynTile_Manager>())
        tile->Replacer()->ToggleVisibility(false);
}
} // namespace

// Walks the ids already registered, as the listener that Initialize adds is for those still to
// come. The access subscription is made once, so repeated island starts do not stack handlers.
void Tutorial_Tracker::PreInitialize()
{
    for (const Ref<App_IdentifiedObject>& identified : App_IdentifiedObject::AllIds())
        if (identified)
            HandleIdentifiedEnabled(*identified);
    if (!std::exchange(_listensToAccess, true))
        Data().OnAccesUpdated.Add(*this, &Tutorial_Tracker::HandleAccessUpdated);
    if (const auto* access = Data().GetAccessFlowTracker(Flow->Id); access && access->Status)
        HandleAccess(access->Id, true, true);
}

void Tutorial_Tracker::HandleAccess(const std::string& flowAccess, bool value, bool reenter)
{
    if (!value || flowAccess != Flow->Access || Data().IsResolved(flowAccess) || _reachedCompletion)
        return;
    if (_flowStep != 0 && !reenter)
        return;
    if (!Data().GetTutorialTrackerFromAccessString(flowAccess))
        return log::Error("Tutorial_Tracker : HandleAccessUpdated failed.\nCause: targetTracker is null.");
    // Another started flow holds this one back unless it is on its last step: at step 3 of 4 it
    // blocks, at step 4 of 4 it lets this one in. A flow held back is not queued; it starts when
    // its access is offered again.
    const Ref<Tutorial_Tracker> started = Data().GetStartedFlow(false);
    if (!started || started.Get() == this || started->FlowStep() >= started->Flow->StepCount())
        Initialize();
}

void Tutorial_Tracker::HandleIdentifiedEnabled(App_IdentifiedObject& identified)
{
    const bool resolved = Data().IsResolved(Flow->Id);
    for (const auto& step : Flow->Steps)
        for (const Ref<Tutorial_Action>& action : step->LiveActions())
        {
            if (action->Data() != identified.Id)
                continue;
            Object& object = identified.GetObject();
            // Read for each action rather than once, because a fox action below can start the flow
            // and move _flowStep from 0 to 1 within the loop.
            const bool before = step->Index > _flowStep;
            switch (action->ActionType)
            {
            case Kind::reveal_ui:
                if (!resolved && _flowStep == 0)
                    object.SetActive(false);
                break;
            case Kind::reveal_3d:
                // Lower, as the rule has always read: what an earlier step revealed is hidden again.
                if (!resolved && step->Index < _flowStep)
                    Hide3d(identified);
                break;
            case Kind::reveal_component:
                if (!resolved && _flowStep == 0)
                    action->InitialState(false);
                break;
            case Kind::reveal_ui_once:
                if (!resolved && before)
                    object.SetActive(false);
                break;
            case Kind::reveal_3d_once:
                if (!resolved && before)
                    Hide3d(identified);
                break;
            case Kind::reveal_3d_once_fox: HideUntilItsStep(identified); break;
            case Kind::unlock_3d: object.SetActive(resolved || !before); break;
            case Kind::destroy:
                if (resolved)
                    object.Destroy();
                break;
            default: break;
            }
        }
}

void Tutorial_Tracker::HideUntilItsStep(App_IdentifiedObject& identified)
{
    if (Data().IsResolved(Flow->Id))
    {
        identified.GetObject().SetActive(false);
        return;
    }
    const auto* access = Data().GetAccessFlowTracker(Flow->Access);
    // This start does not look for another running flow as HandleAccess does; GetFoxFlow below
    // returns none while one is started, so the fox stays hidden until its turn.
    if (access && access->Status && _flowStep == 0 && !_reachedCompletion)
        Initialize();
    for (const auto& step : Flow->Steps)
        for (const Ref<Tutorial_Action>& action : step->LiveActions())
            if (action->ActionType == Kind::reveal_3d_once_fox && action->Data() == identified.Id &&
                (step->Index > _flowStep || Data().GetFoxFlow().Get() != this))
                identified.GetObject().SetActive(false);
}

void Tutorial_Tracker::ListenToIdentifiedObjects()
{
    if (!std::exchange(_listensToIdentified, true))
        App_IdentifiedObject::OnIdentifiedIdAdded.Add(*this, &Tutorial_Tracker::HandleIdentifiedEnabled);
}

void Tutorial_Tracker::Initialize()
{
    log::Info("TUTOEVENT {} :  Always{}", Flow->Id, _flowStep);
    ListenToIdentifiedObjects();
    if (_flowStep == 0)
    {
        log::Info("TUTOEVENT {} :  TutoSTarted{}", Flow->Id, _flowStep);
        _flowStep = 1;
        if (Flow->Id != SignInFlow)
            LogAnalytics("TutorialStarted", {{AnalyticsParameters::Type, Flow->Label()}});
    }
    LogAnalytics("TutorialNextStep",
                 {{AnalyticsParameters::Type, Flow->Label()}, {AnalyticsParameters::Step, std::to_string(_flowStep)}});
    InitializeCurrentTutorialStep();
}

void Tutorial_Tracker::InitializeCurrentTutorialStep()
{
    if (Tutorial_Step* step = GetCurrentFlowStep())
    {
        step->InitializeActions();
        // Entering a step again must not leave the earlier routine running, or two would trigger
        // the same actions.
        StopRoutines("step");
        Start(RunStep(), "step");
        return;
    }
    log::Info("TutorialEnded");
    if (Flow->Id == SignInFlow)
        LogAnalytics("TutorialEnded", {{AnalyticsParameters::Type, Flow->Label() + "_sucess"}});
    _flowStep = 0;
}

Routine Tutorial_Tracker::RunStep()
{
    while (Tutorial_Step* step = GetCurrentFlowStep())
    {
        bool ranOne = false;
        for (const Ref<Tutorial_Action>& action : step->LiveActions())
            if (!action->IsDone())
            {
                action->TrigAction();
                ranOne = true;
            }
        // Reached with false only when a whole pass found nothing left to do, so an action that
        // finishes at once still costs a frame before the resolution listener is added.
        if (!ranOne)
        {
            step->AddResolutionListener();
            break;
        }
        co_await NextFrame();
    }
    App_Broadcast::Broadcast(BroadcastType::onTutoAutoAction);
}

void Tutorial_Tracker::HandleResolutionEvent(const std::string& sentResolution)
{
    while (true)
    {
        // On the last step the waiting flows are offered their access before this event is
        // matched, so even an event that does not fit this step lets them try.
        if (_flowStep >= Flow->StepCount())
            Tutorial_Manager::Instance()->Backend()->RefreshAllAccessChanged();
        Tutorial_Step* current = GetCurrentFlowStep();
        if (!current)
            return;
        if (sentResolution != current->Resolution && current->Resolution != Tutorial_Step::Continue)
            return;
        current->Uninitialize();
        ++_flowStep;
        // The flow counts as resolved on arrival at the completion step, not at its end: with
        // completion step 3 of 5, steps 3 to 5 still follow the write.
        if (_flowStep == Flow->CompletionStepId)
        {
            _reachedCompletion = true;
            Tutorial_Utilities::EnableFlowTracker(Flow->Access, false);
        }
        Initialize();
        // A Continue step is passed without an event of its own: with the resolutions "a",
        // Continue, "b", the event "a" moves the flow from step 1 to step 3 and stops there.
        const Tutorial_Step* next = GetCurrentFlowStep();
        if (!next || next->Resolution != Tutorial_Step::Continue)
            return;
    }
}

void Tutorial_Tracker::Restart()
{
    for (const auto& step : Flow->Steps)
        for (const Ref<Tutorial_Action>& action : step->LiveActions())
            action->Restart();
    // Cleaned up while _flowStep still names it; after the reset below the lookup would no longer
    // find it.
    if (Tutorial_Step* current = GetCurrentFlowStep())
        current->Uninitialize();
    _reachedCompletion = false;
    _flowStep = 0;
    OnRestarted.Raise(Flow->Id);
    Initialize();
}

// Leaves _flowStep as it is, so that the next PreInitialize can enter the same step again;
// clearing the flag lets Initialize subscribe anew.
void Tutorial_Tracker::OnDisable()
{
    StopRoutines("step");
    App_IdentifiedObject::OnIdentifiedIdAdded.Remove(*this);
    _listensToIdentified = false;
}
} // namespace tov
