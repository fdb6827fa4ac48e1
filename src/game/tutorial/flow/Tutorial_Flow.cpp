/*
 * Builds tutorial steps from pairs of key and data, and groups them into flows. A step creates its
 * actions in its constructor, starts and ends them together, and listens on the bus for the event
 * named by its resolution. When that event comes, the step passes the name on to
 * Tutorial_Utilities, which decides what follows.
 */
#include "game/tutorial/flow/Tutorial_Flow.h"

#include "core/Log.h"
#include "game/services/App_Broadcast.h"
#include "game/tutorial/Tutorial_Utilities.h"

#include <regex>

namespace tov
{
namespace
{
// "hide_2" and "hide" name one kind; "focus_3d" keeps its "3d".
std::string WithoutNumericSuffix(const std::string& key)
{
    // Only one suffix at the very end goes: "focus_3d_2" becomes "focus_3d". The expression is
    // static so that it is compiled once.
    static const std::regex suffix("_[0-9]+$");
    return std::regex_replace(key, suffix, "");
}
} // namespace

// Each action gets a child object of its own, so one step can hold several of a kind. A key that
// names no kind is skipped, though its empty child stays. The actions refer back to this step by
// address, so it must not be moved afterwards; flows hold steps through unique_ptr.
Tutorial_Step::Tutorial_Step(int index, std::string resolution,
                             const std::vector<std::pair<std::string, std::string>>& actions, Object& parent)
    : Index(index), Resolution(std::move(resolution))
{
    for (const auto& [key, data] : actions)
    {
        Object& holder = parent.AddChild(std::to_string(index));
        if (Tutorial_Action* action = Tutorial_Action::AddByKey(holder, WithoutNumericSuffix(key)))
        {
            action->Init(data, action->ActionType, this);
            Actions.emplace_back(action);
        }
    }
}

// Safe to repeat: a second call keeps the existing subscription, so the resolution is handled once
// per event.
void Tutorial_Step::AddResolutionListener()
{
    if (_resolutionListener != Subscription::None)
        return;
    _resolutionListener = App_Broadcast::GetBroadcastEvent(Resolution).Add(*this, &Tutorial_Step::HandleResolution);
}

void Tutorial_Step::RemoveResolutionListener()
{
    if (_resolutionListener == Subscription::None)
        return;
    App_Broadcast::GetBroadcastEvent(Resolution).Remove(std::exchange(_resolutionListener, Subscription::None));
}

void Tutorial_Step::InitializeActions()
{
    for (const Ref<Tutorial_Action>& action : LiveActions())
        action->Initialize();
}

void Tutorial_Step::Uninitialize()
{
    RemoveResolutionListener();
    for (const Ref<Tutorial_Action>& action : LiveActions())
        action->Uninitialize();
}

void Tutorial_Step::HandleResolution()
{
    Tutorial_Utilities::HandleResolution(Resolution);
}

// Returns a copy without the actions that no longer exist, so callers can loop over it even if an
// action's start or end changes the list.
std::vector<Ref<Tutorial_Action>> Tutorial_Step::LiveActions() const
{
    std::vector<Ref<Tutorial_Action>> live;
    for (const Ref<Tutorial_Action>& action : Actions)
        if (action)
            live.push_back(action);
    return live;
}

// The checks read the members, since the parameters have been moved from. A failed check only
// logs, and the flow is still built.
Tutorial_Flow::Tutorial_Flow(std::string access, std::string id, int completion,
                             std::vector<std::unique_ptr<Tutorial_Step>> steps, std::string analyticsIndex)
    : Access(std::move(access)), Id(std::move(id)), CompletionStepId(completion), Steps(std::move(steps)),
      AnalyticsIndex(std::move(analyticsIndex))
{
    if (Access.empty())
        log::Error("Tutorial_Flow constructor failed.\nCause: param access cannot be null or empty.");
    if (Id.empty())
        log::Error("Tutorial_Flow constructor failed.\nCause: param id cannot be null or empty.");
    if (CompletionStepId == 0)
        log::Error("Tutorial_Flow constructor failed.\nCause: param completion cannot be 0 ({}).", Id);
    if (Steps.empty())
        log::Error("Tutorial_Flow constructor failed.\nCause: steps list cannot be null or empty ({}).", Id);
    log::Info(
        "Tutorial_Flow constructor succeeded.\nCreated with: _access= {} & _completionStepId= {} & _steps.Count= {}",
        Access, CompletionStepId, Steps.size());
}

// Searches by the step's own Index, not its place in the list: with steps 10 and 20, asking for 20
// gives the second. Null when none matches.
Tutorial_Step* Tutorial_Flow::StepWithIndex(int index) const
{
    const auto found = std::ranges::find(Steps, index, &Tutorial_Step::Index);
    return found != Steps.end() ? found->get() : nullptr;
}
} // namespace tov
