/*
 * Checks on each update whether a tutorial flow is running, and shows or hides the registered
 * objects to match. Each HideIfFlowStarted registers itself in OnStart and is given the current
 * state at once, then again with every refresh. The access of the started flow travels along, so
 * that each object can compare it with its own exceptions.
 */
#include "game/tutorial/HideIfFlowStartedManager.h"

#include "core/Clock.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
std::string StartedAccess()
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    const Ref<Tutorial_Tracker> started = manager ? manager->Data->GetStartedFlow(false) : nullptr;
    return started ? started->Flow->Access : std::string();
}
} // namespace

void HideIfFlowStartedManager::OnCreate()
{
    if (!_instance)
        _instance = this;
}

void HideIfFlowStartedManager::Register(HideIfFlowStarted& hidden)
{
    _hideIfFlowStarted.emplace_back(hidden);
    hidden.ManualUpdate(_isFlowStarted, StartedAccess());
}

void HideIfFlowStartedManager::OnUpdate()
{
    const bool flowStarted = Tutorial_Manager::IsFlowRunning();
    const double now = Time::Now();
    // The timed refresh also catches one flow following another without a pause: the running state
    // stays true, but the access has changed.
    if (flowStarted == _isFlowStarted && now - _lastRefresh < _forceRefreshRate)
        return;
    _lastRefresh = now;
    if (flowStarted && !_isFlowStarted)
        OnFlowStart.Raise();
    _isFlowStarted = flowStarted;
    const std::string access = StartedAccess();
    std::erase(_hideIfFlowStarted, nullptr);
    // Walks a copy, since showing an object may lead others to register and grow the list. The
    // test skips objects destroyed during the pass.
    for (const Ref<HideIfFlowStarted>& hidden : std::vector(_hideIfFlowStarted))
        if (hidden)
            hidden->ManualUpdate(flowStarted, access);
}

void HideIfFlowStarted::OnStart()
{
    if (const Ref<HideIfFlowStartedManager> manager = HideIfFlowStartedManager::Instance())
        manager->Register(*this);
}

void HideIfFlowStarted::ManualUpdate(bool flowStarted, const std::string& startedFlowAccess)
{
    // With the exception "build", the object stays visible during the flow whose access is "build"
    // and hides during the others.
    GetObject().SetActive(!flowStarted ||
                          std::ranges::find(_flowExceptions, startedFlowAccess) != _flowExceptions.end());
}
} // namespace tov
